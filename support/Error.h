// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

/// The base of every exception the program raises: it carries the message a user is shown.
/// Handlers that expect a failure catch this class (and std::exception for the rest).
class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    /// The message as the user reads it.
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

/// The message of any exception: ours carry a QString, the standard ones UTF-8 text.
QString errorMessage(const std::exception& e);
