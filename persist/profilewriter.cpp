#include "persist/profilewriter.h"

#include "persist/profilenames.h"

#include <algorithm>
#include <charconv>

namespace {

// Whether two names are the same but for the case of ASCII letters.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// A line break inside a value would end its line and let the rest be read as
// lines of their own, and a profile reader stops a value at a NUL; each is
// written as a blank.
QByteArray cleanValue(QByteArrayView value)
{
    QByteArray clean(value.data(), value.size());
    clean.replace('\r', ' ').replace('\n', ' ').replace('\0', ' ');
    return clean;
}

} // namespace

void ProfileWriter::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    const QByteArray clean = cleanValue(value);

    const QByteArray sectionName = FoldProfileName(section);
    auto found = m_index.constFind(sectionName);
    if (found == m_index.constEnd()) {
        found = m_index.insert(sectionName, m_sections.size());
        m_sections.append(Section{QByteArray(section.data(), section.size()), {}, {}, 0});
    }
    QByteArray& lines = m_sections[*found].lines;

    // A section holds a few keys: looking through them beats an index of its own.
    for (qsizetype start = 0; start < lines.size();) {
        const qsizetype end = lines.indexOf("\r\n", start);
        const qsizetype equals = lines.indexOf('=', start);
        if (sameName(QByteArrayView(lines).sliced(start, equals - start), key)) {
            lines.replace(equals + 1, end - equals - 1, clean);
            return;
        }
        start = end + 2;
    }
    lines.append(key.data(), key.size()).append('=').append(clean).append("\r\n");
}

void ProfileWriter::addNewSections(std::function<void(QByteArray& out)> write, qsizetype sizeHint)
{
    m_sections.append(Section{{}, {}, std::move(write), sizeHint});
}

void ProfileWriter::appendSectionName(QByteArray& out, QByteArrayView section)
{
    out.append('[').append(section).append("]\r\n");
}

void ProfileWriter::appendValue(QByteArray& out, QByteArrayView key, QByteArrayView value)
{
    const bool breaks
        = std::any_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    if (breaks) {
        out.append(key).append('=').append(cleanValue(value)).append("\r\n");
        return;
    }
    // One growth of the content for the line, not four: a long text writes
    // seven of them a line.
    const qsizetype at = out.size();
    out.resize(at + key.size() + value.size() + 3);
    char* line = out.data() + at;
    line = std::copy(key.begin(), key.end(), line);
    *line++ = '=';
    line = std::copy(value.begin(), value.end(), line);
    *line++ = '\r';
    *line = '\n';
}

void ProfileWriter::appendValue(QByteArray& out, QByteArrayView key, qint64 value)
{
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    appendValue(out, key, QByteArrayView(digits, written.ptr - digits));
}

QByteArray ProfileWriter::content() const
{
    qsizetype size = 0;
    for (const Section& s : m_sections)
        size += s.write ? s.sizeHint : s.name.size() + 4 + s.lines.size();
    QByteArray out;
    out.reserve(size);
    for (const Section& s : m_sections) {
        if (s.write) {
            s.write(out);
            continue;
        }
        appendSectionName(out, s.name);
        out.append(s.lines);
    }
    return out;
}
