#include "platform/savefile.h"

#include <QSaveFile>

bool CommitSaveFile(QSaveFile& file)
{
    return file.flush() && file.commit();
}
