#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

// A write-only device on a file descriptor that keeps the first failed
// write: nothing written after it can make the output whole.
class DescriptorOutput : public QIODevice
{
public:
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

    int m_fd = -1;
    int m_writeError = 0; // errno of the first failed write
};

// An output that is whole or absent. A missing name or a regular file (a
// symbolic link is followed) is written into an unnamed temporary file in the
// same folder that only commit() puts in its place, after every byte was
// written and synced; any failure leaves the previous file untouched. A FIFO
// or a character device (a pipe, a terminal, /dev/stdout, /dev/null) is
// written straight into where the caller allows it, and never replaced by a
// regular file; anything else is refused, with errorString() saying what it
// is. An existing output the user may not write is refused, by its mode even
// for root.
class SaveFile : public DescriptorOutput
{
public:
    enum class Streams
    {
        WriteInto, // a FIFO or a character device is written straight into
        Refuse, // only a regular file is written
    };

    explicit SaveFile(const QString& path, Streams streams = Streams::WriteInto);
    ~SaveFile() override;

    // Write-only; false with the reason in errorString().
    bool open(OpenMode mode) override;

    // Called by commit() once the new content is whole and synced, just before
    // it takes the file's name: the file's path after links, and whether a
    // previous version is there.
    using BeforeReplace = std::function<void(const QString& target, bool existed)>;
    // Finishes the output: false, with the reason, when any write, the sync or
    // the replacement failed; the previous file is then as it was.
    bool commit(const BeforeReplace& beforeReplace = {});
    // Drops what was written; the previous file stays.
    void discard();

    // The prefix of the names this program's temporary files for `fileName`
    // carry in its folder while they are being put in place.
    static QByteArray temporaryPrefix(const QByteArray& fileName);
    // Removes, from the folder, temporary files for `fileName` left by a
    // process that no longer runs (one killed during a write).
    static void removeLeftovers(const QByteArray& folder, const QByteArray& fileName);

private:
    bool failWith(int error);
    bool failWith(const QString& reason);
    bool openTemporary();
    bool putInPlace();

    QString m_path;
    Streams m_streams;
    QByteArray m_target; // the path after links
    QByteArray m_folder; // its folder
    QByteArray m_named; // a temporary file's name while it has one
    bool m_inPlace = false; // written straight into
    bool m_existed = false;
    unsigned m_mode = 0;
};
