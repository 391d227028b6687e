#pragma once

#include "platform/savefile.h"

#include <QByteArray>

// The data of a print job on its way to CUPS: a file without a name in the
// temporary folder, so that nothing is left behind however the program ends,
// and every write checked, so that only complete data is ever handed on.
class SpoolFile : public DescriptorOutput
{
public:
    SpoolFile() = default;
    ~SpoolFile() override;

    // Write-only; false with the reason in errorString().
    bool open(OpenMode mode) override;

    // True when every byte was written and reached the file system; the
    // reason otherwise.
    bool finish();
    // A name by which the file can be read while this object lives.
    QByteArray path() const;
};
