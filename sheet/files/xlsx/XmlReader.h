// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// What an XML part's reader does with its elements. Names come without their namespace
/// prefix ("x:row" is "row"), attribute lists as expat gives them (name, value, ..., null).
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void start(const char* name, const char** attributes) = 0;
    virtual void end(const char* name) = 0;
    virtual void text(const char* chars, int length) { (void)chars, (void)length; }

    /// The value of an attribute (prefix ignored), or nullptr.
    static const char* attribute(const char** attributes, const char* name);
    /// The attribute as a QString (empty when missing).
    static QString attributeText(const char** attributes, const char* name);
    /// The attribute as a number, or `fallback`.
    static double number(const char** attributes, const char* name, double fallback);
    /// The attribute as a flag: "1" and "true" are true; missing gives `fallback`.
    static bool flag(const char** attributes, const char* name, bool fallback);
};

/// Feeds XML to a handler through expat, in pieces. Malformed XML raises SheetFileError
/// naming the part.
class XmlReader {
public:
    XmlReader(XmlHandler& handler, QString part);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    void feed(const char* bytes, int size);
    /// Ends the document; raises when it is incomplete.
    void finish();

private:
    void check(int status);

    struct Parser;
    Parser* m_parser;
    QString m_part;
};
