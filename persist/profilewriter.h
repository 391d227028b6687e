#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QVector>
#include <functional>

// Builds a sectioned key=value file as the Windows private-profile functions
// write it into a new file: a key is appended to its section, a new section to
// the end, and writing a key that is there replaces its value. Names match
// without regard to the case of ASCII letters. Lines end with CR LF.
class ProfileWriter
{
public:
    void setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    // Sections that are not in the file yet and that no later setValue names
    // (the numbered sections of a long text), in this place of the file:
    // write appends them to the content when it is made, with the two
    // functions below, so that their text is held once, not twice. sizeHint:
    // at least as many bytes as write appends, kept free for them at once.
    void addNewSections(std::function<void(QByteArray& out)> write, qsizetype sizeHint);
    static void appendSectionName(QByteArray& out, QByteArrayView section);
    static void appendValue(QByteArray& out, QByteArrayView key, QByteArrayView value);
    // A number's decimal digits, as QByteArray::number writes them.
    static void appendValue(QByteArray& out, QByteArrayView key, qint64 value);
    QByteArray content() const;

private:
    // A section holds its lines as they are written: one block of text each,
    // so that a file of many short sections costs little more than its size.
    struct Section
    {
        QByteArray name;
        QByteArray lines; // "key=value\r\n" …
        std::function<void(QByteArray&)> write; // sections added by addNewSections
        qsizetype sizeHint = 0;
    };
    QVector<Section> m_sections;
    QHash<QByteArray, qsizetype> m_index; // lower-case name to m_sections
};
