#pragma once

#include <QDialog>

class QLabel;

// The about box TAboutBox, shown by the version command.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* versionLabel() const { return m_version; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_version;
};
