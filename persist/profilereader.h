#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>
#include <utility>

// Reads a sectioned key=value file the way the Windows private-profile
// functions do, on bytes: section and key names match without regard to the
// case of ASCII letters, a value is what follows the first "=" with blanks
// trimmed and one matching pair of quotes removed, cut after MaxValueLength
// bytes. The first of several equal sections or keys is the one read.
class ProfileReader
{
public:
    static constexpr qsizetype MaxValueLength = 1023;

    ProfileReader() = default;
    explicit ProfileReader(QByteArrayView content);
    // A file that cannot be read, or is no regular file, reads as empty.
    static ProfileReader fromFile(const QString& path);

    bool hasSection(QByteArrayView section) const;
    // The highest number of the sections named prefix and a number as
    // NumberedSection writes it ("Line01", "Line10"); 0 when there is none.
    qsizetype lastNumberedSection(QByteArrayView prefix) const;
    // The value, or nullopt where the section or the key is absent.
    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;
    QByteArray string(QByteArrayView section, QByteArrayView key, const QByteArray& fallback) const;

    // Whether the content begins with the UTF-8 byte order mark, which the
    // reader skips.
    static bool startsWithUtf8Bom(QByteArrayView content);

    // The value part of a line as the reader returns it.
    static QByteArray cleanValue(QByteArrayView raw);

private:
    // Most sections hold a few keys, looked through in order; a section of
    // many keys gets an index, so that no file makes the reading quadratic.
    struct Section
    {
        static constexpr qsizetype IndexFrom = 16;

        QVector<std::pair<QByteArray, QByteArray>> values; // lower-case key, value
        QHash<QByteArray, qsizetype> index; // once there are IndexFrom keys

        const QByteArray* find(const QByteArray& key) const;
        void add(const QByteArray& key, QByteArray value);
    };
    const Section* find(QByteArrayView section) const;

    QVector<Section> m_sections;
    QHash<QByteArray, qsizetype> m_index; // lower-case name to m_sections
};
