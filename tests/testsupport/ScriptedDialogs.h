// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Dialogs.h"

#include <QDialog>

#include <deque>
#include <functional>
#include <optional>
#include <variant>

/// Dialogs for tests: records every box shown and answers from a queue that the test fills
/// beforehand. A box with no answer queued fails the test (and is answered Cancel/No/None);
/// answers left over fail it too when the object goes away.
///
///   ScriptedDialogs dialogs;                  // installs itself, uninstalls on destruction
///   dialogs.answer(Dialogs::Yes);             // the next message box
///   dialogs.answerFile("/tmp/x.xls");         // the next file dialog
///   dialogs.answerDialog([](QDialog& d) { ...fill controls...; return QDialog::Accepted; });
///   ... drive the code ...
///   EXPECT_EQ(dialogs.shown().at(0).text, "...");
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        enum Kind { MessageBox, Input, OpenFile, SaveFile, Font, Dialog } kind = MessageBox;
        QString caption;
        QString text; ///< message text, input prompt, or the dialog's objectName
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        Result defaultButton = None;
        FileDialog file; ///< for the file dialogs
        FontChoice font; ///< for the font dialog: the font it started from
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    /// Queues the answer to the next message box.
    void answer(Result result);
    /// Queues the next input box's answer (nothing = cancelled).
    void answerInput(std::optional<QString> text);
    /// Queues the next file dialog's answer (nothing = cancelled).
    void answerFile(std::optional<QString> path, int filterIndex = -1);
    /// Queues the next font dialog's answer (nothing = cancelled).
    void answerFont(std::optional<FontChoice> font);
    /// Queues the handling of the next dialog run through run().
    void answerDialog(std::function<int(QDialog&)> handler);

    const std::vector<Shown>& shown() const { return m_shown; }
    /// The boxes shown so far, then forgets them.
    std::vector<Shown> take();
    /// How many queued answers are still unused.
    size_t pending() const { return m_answers.size(); }

    Result message(const Message& box) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& value) override;
    std::optional<QString> openFile(FileDialog& dialog) override;
    std::optional<QString> saveFile(FileDialog& dialog) override;
    std::optional<FontChoice> chooseFont(const QString& caption,
                                         const FontChoice& initial) override;
    int run(QDialog& dialog) override;

private:
    struct FileAnswer {
        std::optional<QString> path;
        int filterIndex;
    };
    struct InputAnswer {
        std::optional<QString> text;
    };
    struct FontAnswer {
        std::optional<FontChoice> font;
    };
    using Answer =
        std::variant<Result, InputAnswer, FileAnswer, FontAnswer, std::function<int(QDialog&)>>;
    template <typename T> std::optional<T> next(const char* what);
    Shown& record(Shown::Kind kind, const QString& caption, const QString& text);
    std::optional<QString> file(Shown::Kind kind, FileDialog& dialog);

    std::deque<Answer> m_answers;
    std::vector<Shown> m_shown;
    Dialogs* m_previous = nullptr;
};
