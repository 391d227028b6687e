#pragma once

#include <QByteArray>
#include <QIODevice>

// The data of a print job on its way to CUPS: a file without a name in the
// temporary folder, so that nothing is left behind however the program ends,
// and every write checked, so that only complete data is ever handed on.
class SpoolFile : public QIODevice
{
public:
    SpoolFile() = default;
    ~SpoolFile() override;

    // Write-only; false with the reason in errorString().
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }

    // True when every byte was written and reached the file system; the
    // reason otherwise.
    bool finish();
    // A name by which the file can be read while this object lives.
    QByteArray path() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    int m_fd = -1;
    int m_writeError = 0;
};
