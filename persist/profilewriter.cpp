#include "persist/profilewriter.h"

#include "persist/profilenames.h"

void ProfileWriter::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    // A line break inside a value would end its line and let the rest be
    // read as lines of their own, and a profile reader stops a value at a
    // NUL; each is written as a blank.
    QByteArray clean(value.data(), value.size());
    clean.replace('\r', ' ').replace('\n', ' ').replace('\0', ' ');

    const QByteArray sectionName = FoldProfileName(section);
    auto found = m_index.constFind(sectionName);
    if (found == m_index.constEnd()) {
        found = m_index.insert(sectionName, m_sections.size());
        m_sections.append(Section{QByteArray(section.data(), section.size()), {}, {}});
    }
    Section& target = m_sections[*found];

    const QByteArray keyName = FoldProfileName(key);
    const auto entry = target.index.constFind(keyName);
    if (entry != target.index.constEnd()) {
        target.entries[*entry].value = clean;
        return;
    }
    target.index.insert(keyName, target.entries.size());
    target.entries.append(Entry{QByteArray(key.data(), key.size()), clean});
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
