// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/files/xlsx/XmlReader.h"

#include "sheet/files/SheetFileError.h"

#include <expat.h>

#include <cstring>
#include <exception>

namespace {

// Returns a pointer into the given name, not a copy, so it lives only as long as that string.
const char* localName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

} // namespace

/// The expat parser, its handler and an exception a handler raised: exceptions must not
/// pass through expat, so they stop the parser and are raised again after it returns.
struct XmlReader::Parser {
    XML_Parser parser;
    XmlHandler* handler;
    // Null until a handler throws; once set, it mutes all later callbacks and check() raises it.
    std::exception_ptr error;

    template <typename F> static void guarded(void* data, F&& call) {
        auto* self = static_cast<Parser*>(data);
        // Expat may deliver further events after being stopped, such as the end of an empty
        // element whose start threw. The handler must not see them, and the first error must not
        // be replaced.
        if (self->error)
            return;
        try {
            call(*self->handler);
        } catch (...) {
            self->error = std::current_exception();
            // XML_FALSE makes the stop final, so the running XML_Parse() returns an error status
            // and check() gets its turn.
            XML_StopParser(self->parser, XML_FALSE);
        }
    }
    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        guarded(data, [&](XmlHandler& h) { h.start(localName(name), attributes); });
    }
    static void XMLCALL onEnd(void* data, const XML_Char* name) {
        guarded(data, [&](XmlHandler& h) { h.end(localName(name)); });
    }
    static void XMLCALL onText(void* data, const XML_Char* chars, int length) {
        // The characters are not null-terminated, and expat may split one text over several calls,
        // so a handler has to collect them.
        guarded(data, [&](XmlHandler& h) { h.text(chars, length); });
    }
};

const char* XmlHandler::attribute(const char** attributes, const char* name) {
    // Steps over name and value pairs up to the closing null; a null list has no attributes. The
    // first match wins, so "r:id" is found as "id" if it stands before a plain "id".
    for (const char** a = attributes; a && *a; a += 2)
        if (std::strcmp(localName(a[0]), name) == 0)
            return a[1];
    return nullptr;
}

QString XmlHandler::attributeText(const char** attributes, const char* name) {
    const char* value = attribute(attributes, name);
    return value ? QString::fromUtf8(value) : QString();
}

double XmlHandler::number(const char** attributes, const char* name, double fallback) {
    const char* value = attribute(attributes, name);
    if (!value)
        return fallback;
    bool ok = false;
    // QByteArray converts by the C locale, so "1.5" reads the same everywhere. Text that is not
    // wholly a number, such as "12px", gives the fallback.
    const double n = QByteArray(value).toDouble(&ok);
    return ok ? n : fallback;
}

bool XmlHandler::flag(const char** attributes, const char* name, bool fallback) {
    const char* value = attribute(attributes, name);
    if (!value)
        return fallback;
    // A value that is present but different, such as "0" or "TRUE", is false and does not give the
    // fallback.
    return std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0;
}

XmlReader::XmlReader(XmlHandler& handler, QString part)
    : m_parser(new Parser{XML_ParserCreate(nullptr), &handler, nullptr}), m_part(std::move(part)) {
    // The callbacks get the whole Parser, not just the handler, because guarded() also needs the
    // error slot and the expat handle to stop it.
    XML_SetUserData(m_parser->parser, m_parser);
    XML_SetElementHandler(m_parser->parser, Parser::onStart, Parser::onEnd);
    XML_SetCharacterDataHandler(m_parser->parser, Parser::onText);
}

XmlReader::~XmlReader() {
    XML_ParserFree(m_parser->parser);
    delete m_parser;
}

void XmlReader::check(int status) {
    // The handler's exception goes first: stopping the parser also yields an error status, which
    // would otherwise be reported as malformed XML.
    if (m_parser->error)
        std::rethrow_exception(m_parser->error);
    if (status == XML_STATUS_ERROR)
        throw SheetFileError(
            QStringLiteral("část %1 není platné XML (řádek %2: %3)")
                .arg(m_part)
                .arg(XML_GetCurrentLineNumber(m_parser->parser))
                .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(m_parser->parser)))));
}

void XmlReader::feed(const char* bytes, int size) {
    // A piece may end anywhere, even inside a tag or a multibyte character; expat keeps the
    // unfinished rest for the next call.
    check(XML_Parse(m_parser->parser, bytes, size, XML_FALSE));
}

void XmlReader::finish() {
    // The empty final piece tells expat that no more follows, which turns a still open element or
    // an empty document into an error.
    check(XML_Parse(m_parser->parser, nullptr, 0, XML_TRUE));
}
