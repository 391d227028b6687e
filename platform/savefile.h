#pragma once

class QSaveFile;

// Commits what was written to the file; false when any of it could not be
// written, with the reason in the file's errorString() and nothing committed
// (the new content is dropped when the QSaveFile goes). QSaveFile alone
// forgets a failure of the last, buffered write, such as a full disk, and
// would put a short file in the place of the old one.
bool CommitSaveFile(QSaveFile& file);
