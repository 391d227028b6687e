#pragma once

#include <QTemporaryDir>

// Points the user's configuration folder at a temporary folder for as long as
// it lives, so that the last state a test writes never touches the real one.
class LastStateDir
{
public:
    LastStateDir();
    ~LastStateDir();
    LastStateDir(const LastStateDir&) = delete;
    LastStateDir& operator=(const LastStateDir&) = delete;

    QString path() const { return m_dir.path(); }
    // A file of the temporary folder (outside the configuration folder).
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
