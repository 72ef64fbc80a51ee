// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Checks how a command line is split into words and how a word is quoted so that splitting gives
// it back. The rules for quotes and backslashes are those of a shell, but variables, wildcards and
// operators stay plain text.
struct SplitCase {
    const char* line;
    QStringList words;
};

TEST(LauncherCommandLine, SplitsWordsAsAShellWould) {
    // Inside double quotes a backslash escapes a quote, a backslash or a dollar sign and is kept
    // before other letters such as e. A backslash before a line end vanishes with it, and an
    // unclosed quote runs to the end of the line.
    const SplitCase cases[] = {
        {"", {}},
        {" \t\n ", {}},
        {"a b  c", {"a", "b", "c"}},
        {"prog\targ\nnext", {"prog", "arg", "next"}},
        {"'a b' \"c d\"", {"a b", "c d"}},
        {"a\\ b", {"a b"}},
        {"\"a\\\"b\\\\c\\$d\\e\"", {"a\"b\\c$d\\e"}},
        {"'it'\\''s'", {"it's"}},
        {"'a\\b'", {"a\\b"}},
        {"x \"\" y ''", {"x", "", "y", ""}},
        {"pre\"quoted part\"post", {"prequoted partpost"}},
        {"$HOME;ls|cat *", {"$HOME;ls|cat", "*"}},
        {"one\\\ntwo", {"onetwo"}},
        {"\"open to the end", {"open to the end"}},
        {"trailing\\", {"trailing\\"}},
        {"ř \"žluťoučký kůň\"", {"ř", "žluťoučký kůň"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(CommandLine::split(QString::fromUtf8(c.line)), c.words) << c.line;
}

TEST(LauncherCommandLine, QuotedWordsComeBackWhole) {
    // The empty word matters: without quotes it would disappear when the words are joined.
    const QStringList words{"plain/path-1.txt",  "my spool.txt",  "it's",      "",
                            "a\"b\\c",           "lpt1;rm -rf x", "$(reboot)", "`id`",
                            "čeština bez mezer", "tab\there",     "-x"};
    QStringList quoted;
    for (const QString& word : words) {
        EXPECT_EQ(CommandLine::split(CommandLine::quote(word)), QStringList{word})
            << qPrintable(word);
        quoted << CommandLine::quote(word);
    }
    EXPECT_EQ(CommandLine::split(quoted.join(QLatin1Char(' '))), words);
    // A word without special characters is left unquoted.
    EXPECT_EQ(CommandLine::quote(QStringLiteral("/tmp/Kov_Tisk.txt")),
              QStringLiteral("/tmp/Kov_Tisk.txt"));
}

} // namespace
