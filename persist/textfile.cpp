/*
 * Converts between a text file's bytes and a list of lines, with the disk reading and writing
 * wrapped around byte-level functions that work without a file.
 */
#include "persist/textfile.h"

#include "model/texteditor.h"

#include <QFile>
#include <QStringDecoder>

#include "platform/savefile.h"
#include "platform/textcodec.h"

namespace {

QString decodeCp932(const QByteArray& bytes)
{
    return TextCodec::decode(bytes, TextEncoding::Cp932);
}

} // namespace

QStringList DecodeTextFileLines(const QByteArray& bytes)
{
    // The decoder drops a leading byte order mark.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Assigning to a QString above is what runs the lazy decode, so the error flag means something
    // only after it.
    if (utf8.hasError())
        text = decodeCp932(bytes);
    return SplitTextLines(text);
}

std::optional<QStringList> ReadTextFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll reports no failure itself: an empty result may be an empty file.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return DecodeTextFileLines(bytes);
}

QByteArray EncodeTextFileLines(const QStringList& lines)
{
    QByteArray bytes;
    // "a", "b" gives "a\r\nb\r\n"; no lines give no bytes.
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

bool WriteTextFile(const QString& path, const QStringList& lines, QString* error)
{
    SaveFile file(path);
    const QByteArray bytes = EncodeTextFileLines(lines);
    // Stops at the first failure, so a short write is never committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
