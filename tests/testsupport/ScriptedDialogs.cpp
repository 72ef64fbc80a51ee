// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

// Takes the place of the installed Dialogs for its lifetime and answers each box from a queue
// instead of showing it. Every box is first recorded in m_shown, then next() takes the front
// answer if its type fits the box. The destructor puts the previous Dialogs back, so nested
// objects must go away in reverse order of their making.
ScriptedDialogs::ScriptedDialogs() : m_previous(Dialogs::install(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    Dialogs::install(m_previous);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answer(s) left unused";
}

void ScriptedDialogs::answer(Result result) {
    m_answers.emplace_back(result);
}

// The wrapper struct gives the answer a type of its own in the variant, by which next() tells
// which kind of box it is meant for.
void ScriptedDialogs::answerInput(std::optional<QString> text) {
    m_answers.emplace_back(InputAnswer{std::move(text)});
}

void ScriptedDialogs::answerFile(std::optional<QString> path, int filterIndex) {
    m_answers.emplace_back(FileAnswer{std::move(path), filterIndex});
}

void ScriptedDialogs::answerFont(std::optional<FontChoice> font) {
    m_answers.emplace_back(FontAnswer{std::move(font)});
}

void ScriptedDialogs::answerDialog(std::function<int(QDialog&)> handler) {
    m_answers.emplace_back(std::move(handler));
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::take() {
    return std::exchange(m_shown, {});
}

// The reference points into m_shown and is good only until the next box is recorded.
ScriptedDialogs::Shown& ScriptedDialogs::record(Shown::Kind kind, const QString& caption,
                                                const QString& text) {
    Shown s;
    s.kind = kind;
    s.caption = caption;
    s.text = text;
    m_shown.push_back(s);
    return m_shown.back();
}

// Expects the box to be recorded already, as the failure text quotes the last one shown.
template <typename T> std::optional<T> ScriptedDialogs::next(const char* what) {
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected " << what << ": "
                      << (m_shown.empty() ? QString() : m_shown.back().text).toStdString();
        return std::nullopt;
    }
    // An answer of the wrong type stays at the front, so it can still serve a later box of its
    // kind or be reported as unused at the end.
    if (!std::holds_alternative<T>(m_answers.front())) {
        ADD_FAILURE() << "the next scripted answer is not for a " << what << ": "
                      << (m_shown.empty() ? QString() : m_shown.back().text).toStdString();
        return std::nullopt;
    }
    T value = std::get<T>(std::move(m_answers.front()));
    m_answers.pop_front();
    return value;
}

Dialogs::Result ScriptedDialogs::message(const Message& box) {
    Shown& s = record(Shown::MessageBox, box.caption, box.text);
    s.buttons = box.buttons;
    s.icon = box.icon;
    s.defaultButton = box.defaultButton;
    const auto result = next<Result>("message box");
    if (result)
        return *result;
    // With no answer, a box that has a No button gets No, the others Cancel.
    return box.buttons == Buttons::YesNo || box.buttons == Buttons::YesNoCancel ? No : Cancel;
}

std::optional<QString> ScriptedDialogs::input(const QString& caption, const QString& prompt,
                                              const QString& value) {
    // The proposed value has no field of its own in Shown; tests find it in file.fileName.
    record(Shown::Input, caption, prompt).file.fileName = value;
    const auto a = next<InputAnswer>("input box");
    return a ? a->text : std::nullopt;
}

std::optional<QString> ScriptedDialogs::file(Shown::Kind kind, FileDialog& dialog) {
    // Copied before the answer is applied, so the record keeps the filter index the caller passed
    // in.
    record(kind, dialog.caption, dialog.fileName).file = dialog;
    const auto a = next<FileAnswer>("file dialog");
    if (!a)
        return std::nullopt;
    // The default of -1 leaves the caller's filter as it was.
    if (a->filterIndex >= 0)
        dialog.filterIndex = a->filterIndex;
    return a->path;
}

std::optional<QString> ScriptedDialogs::openFile(FileDialog& dialog) {
    return file(Shown::OpenFile, dialog);
}

std::optional<QString> ScriptedDialogs::saveFile(FileDialog& dialog) {
    return file(Shown::SaveFile, dialog);
}

std::optional<Dialogs::FontChoice> ScriptedDialogs::chooseFont(const QString& caption,
                                                               const FontChoice& initial) {
    record(Shown::Font, caption, initial.family).font = initial;
    const auto a = next<FontAnswer>("font dialog");
    return a ? a->font : std::nullopt;
}

int ScriptedDialogs::run(QDialog& dialog) {
    record(Shown::Dialog, dialog.windowTitle(), dialog.objectName());
    // The handler has left the queue before it runs, so boxes it opens itself take the answers
    // queued after it.
    const auto handler = next<std::function<int(QDialog&)>>("dialog");
    return handler ? (*handler)(dialog) : QDialog::Rejected;
}
