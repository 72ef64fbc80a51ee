// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QDialog;

/// The one door through which the program asks, warns and picks files. The program
/// installs the Qt implementation; tests install a scripted one that records every box
/// and answers from a queue.
class Dialogs {
public:
    /// Buttons and results use the platform's numbers: OK 1, Cancel 2, Abort 3, Retry 4,
    /// Ignore 5, Yes 6, No 7.
    enum Result { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
    enum class Icon { None, Error, Warning, Question, Information };

    struct Message {
        QString caption;
        QString text; ///< a CR between sentences shows as a line break
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        Result defaultButton = Ok;
    };

    struct FileDialog {
        QString caption;
        QString directory;
        QString fileName;    ///< proposed name
        QStringList filters; ///< "Excel 97 (*.xls)", ...
        int filterIndex = 0; ///< chosen filter on return, 0-based
        QString defaultSuffix;
    };

    /// A font as the font dialogs show and return it.
    struct FontChoice {
        QString family;
        int points = 10;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
    };

    virtual ~Dialogs() = default;

    /// Shows a message box and returns the button pressed.
    virtual Result message(const Message& box) = 0;
    /// The input box: the text entered, or nothing when cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& value) = 0;
    /// The chosen file, or nothing when cancelled; filterIndex is updated.
    virtual std::optional<QString> openFile(FileDialog& dialog) = 0;
    virtual std::optional<QString> saveFile(FileDialog& dialog) = 0;
    /// The font dialog: the chosen font, or nothing when cancelled.
    virtual std::optional<FontChoice> chooseFont(const QString& caption,
                                                 const FontChoice& initial) = 0;
    /// Runs one of our own modal dialogs; returns QDialog::Accepted or Rejected.
    virtual int run(QDialog& dialog) = 0;

    /// The system's error box: caption "Chyba", error icon, OK.
    void error(const QString& text);
    void warning(const QString& text, const QString& caption = QStringLiteral("Upozornění"));
    void information(const QString& text, const QString& caption = QStringLiteral("Informace"));
    /// A Yes/No question, with the caption "Dotaz" unless another is given.
    Result question(const QString& text, Result defaultButton = Yes,
                    const QString& caption = QStringLiteral("Dotaz"));

    /// The question before a save replaces a file: "Soubor NAME již existuje. Chcete jej
    /// nahradit?" (warning icon, Yes/No, No by default); true on Yes.
    bool confirmReplace(const QString& caption, const QString& path);

    /// The installed implementation; using it before one is installed is a programming error.
    static Dialogs& instance();
    /// Installs an implementation (not owned); returns the previous one.
    static Dialogs* install(Dialogs* dialogs);
};
