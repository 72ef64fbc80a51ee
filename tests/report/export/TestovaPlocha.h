// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

/// A desktop of a test's own: XDG directories in a fresh folder, a recorder program
/// registered as the default for .xls files, and no desktop session for xdg-mime to ask.
/// The environment is put back when it goes away.
class TestovaPlocha {
public:
    TestovaPlocha();
    ~TestovaPlocha();
    TestovaPlocha(const TestovaPlocha&) = delete;
    TestovaPlocha& operator=(const TestovaPlocha&) = delete;

    /// Why the association cannot be tried here (xdg-mime or file missing); empty if it can.
    static QString chybi();
    /// The desktop's folder, free for the test's own files.
    const QString& adresar() const { return m_adresar; }
    /// The arguments the recorder was started with; empty when it was not started (it is
    /// waited for a few seconds).
    QStringList argumenty() const;
    /// Leaves PATH with no programs at all, so nothing can open a file.
    void bezProgramu();

private:
    void nastav(const char* promenna, const QByteArray& hodnota);

    QString m_adresar;
    QString m_zaznam;
    std::vector<std::pair<const char*, QByteArray>> m_puvodni;
};
