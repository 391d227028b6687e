#include "persist/profilewriter.h"

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names compare without regard to ASCII case only, as the reader does.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

} // namespace

void ProfileWriter::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    // A line break inside a value would end its line and let the rest be
    // read as lines of their own; it is written as a blank.
    QByteArray clean(value.data(), value.size());
    clean.replace('\r', ' ').replace('\n', ' ');

    Section* target = nullptr;
    // The newest section is nearly always the one written to.
    for (qsizetype i = m_sections.size() - 1; i >= 0; --i) {
        if (sameName(m_sections[i].name, section)) {
            target = &m_sections[i];
            break;
        }
    }
    if (!target) {
        m_sections.append(Section{QByteArray(section.data(), section.size()), {}});
        target = &m_sections.last();
    }
    for (Entry& e : target->entries) {
        if (sameName(e.key, key)) {
            e.value = clean;
            return;
        }
    }
    target->entries.append(Entry{QByteArray(key.data(), key.size()), clean});
}

QByteArray ProfileWriter::content() const
{
    QByteArray out;
    for (const Section& s : m_sections) {
        out += '[' + s.name + "]\r\n";
        for (const Entry& e : s.entries)
            out += e.key + '=' + e.value + "\r\n";
    }
    return out;
}
