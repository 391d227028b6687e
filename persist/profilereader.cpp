/*
 * Splits the bytes of a profile into sections in one pass of the constructor and answers lookups
 * from the tables that pass fills. A section name leads through m_index to a position in
 * m_sections, and a key leads from there to its cleaned value. Names are folded both when stored
 * and when looked up, so the two Section methods expect keys that are folded already.
 */
#include "persist/profilereader.h"

#include "persist/profilenames.h"
#include "persist/sectionnames.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

QByteArrayView trimmed(QByteArrayView v)
{
    qsizetype begin = 0;
    qsizetype end = v.size();
    while (begin < end && isBlank(v[begin]))
        ++begin;
    while (end > begin && isBlank(v[end - 1]))
        --end;
    return v.sliced(begin, end - begin);
}

} // namespace

bool ProfileReader::startsWithUtf8Bom(QByteArrayView content)
{
    return content.startsWith("\xEF\xBB\xBF");
}

ProfileReader::ProfileReader(QByteArrayView content)
{
    Section* current = nullptr;
    // Without this the first section line would not be one.
    qsizetype pos = startsWithUtf8Bom(content) ? 3 : 0;
    const qsizetype size = content.size();
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && content[end] != '\n' && content[end] != '\r')
            ++end;
        // CR and LF each end a line, so a CR LF pair leaves an empty line between its two bytes,
        // which is skipped below.
        const QByteArrayView line = trimmed(content.sliced(pos, end - pos));
        pos = end + 1;
        if (line.isEmpty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const qsizetype close = line.indexOf(']');
            // An unclosed header also ends the section before it: the keys that follow are dropped
            // until the next usable header.
            if (close < 0) {
                current = nullptr;
                continue;
            }
            // "[ Main ] x" gives "main": blanks inside the brackets and anything after the first
            // "]" are ignored.
            const QByteArray name = FoldProfileName(trimmed(line.sliced(1, close - 1)));
            const auto it = m_index.constFind(name);
            if (it != m_index.constEnd()) {
                // A repeated section adds nothing: its first occurrence is read.
                current = nullptr;
                continue;
            }
            m_index.insert(name, m_sections.size());
            m_sections.append(Section());
            // Appending may move the sections, so the pointer into them is taken anew after each
            // append.
            current = &m_sections.last();
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = FoldProfileName(trimmed(line.first(eq)));
        if (key.isEmpty() || current->find(key))
            continue;
        current->add(key, cleanValue(line.sliced(eq + 1)));
    }
}

qsizetype ProfileReader::lastNumberedSection(QByteArrayView prefix) const
{
    const QByteArray folded = FoldProfileName(prefix);
    qsizetype last = 0;
    for (auto it = m_index.constBegin(); it != m_index.constEnd(); ++it) {
        const QByteArray& name = it.key();
        if (!name.startsWith(folded))
            continue;
        bool ok = false;
        // "Line10" with the prefix "Line" leaves "10". Zero and negative numbers fail the test
        // against last, which starts at 0.
        const qsizetype number = name.mid(folded.size()).toLongLong(&ok);
        // Only the name the reader asks for counts: "Line1" or "Line+1" is not "Line01".
        if (ok && number > last
            && FoldProfileName(NumberedSection(prefix.toByteArray().constData(), number)) == name)
            last = number;
    }
    return last;
}

ProfileReader ProfileReader::fromFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return ProfileReader();
    return ProfileReader(file.readAll());
}

QByteArray ProfileReader::cleanValue(QByteArrayView raw)
{
    QByteArrayView v = trimmed(raw);
    // Blanks inside the quotes survive, as trimming came first. The size test keeps a lone quote,
    // which would otherwise match itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    if (v.size() > MaxValueLength)
        v = v.first(MaxValueLength);
    return QByteArray(v.data(), v.size());
}

const ProfileReader::Section* ProfileReader::find(QByteArrayView section) const
{
    const auto it = m_index.constFind(FoldProfileName(section));
    return it == m_index.constEnd() ? nullptr : &m_sections[*it];
}

bool ProfileReader::hasSection(QByteArrayView section) const
{
    return find(section) != nullptr;
}

std::optional<QByteArray> ProfileReader::value(QByteArrayView section, QByteArrayView key) const
{
    const Section* s = find(section);
    if (!s)
        return std::nullopt;
    const QByteArray* found = s->find(FoldProfileName(key));
    if (!found)
        return std::nullopt;
    return *found;
}

const QByteArray* ProfileReader::Section::find(const QByteArray& key) const
{
    // An empty index means the section has fewer than IndexFrom keys and is scanned instead.
    if (!index.isEmpty()) {
        const auto it = index.constFind(key);
        return it == index.constEnd() ? nullptr : &values[*it].second;
    }
    for (const auto& [name, value] : values) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

void ProfileReader::Section::add(const QByteArray& key, QByteArray value)
{
    values.append({key, std::move(value)});
    if (!index.isEmpty())
        index.insert(key, values.size() - 1);
    else if (values.size() == IndexFrom) {
        // The 16th key enters all 16 positions, its own included; later keys are entered one by
        // one above.
        for (qsizetype i = 0; i < values.size(); ++i)
            index.insert(values[i].first, i);
    }
}

// The fallback stands in only for an absent section or key; "key=" yields an empty value, not the
// fallback.
QByteArray ProfileReader::string(QByteArrayView section, QByteArrayView key, const QByteArray& fallback) const
{
    return value(section, key).value_or(fallback);
}
