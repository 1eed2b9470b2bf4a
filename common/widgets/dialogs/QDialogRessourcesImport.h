#pragma once

#include "QDialogMultiChoices.h"

class QLabel;

// Asks whether the resources of a project loaded from an archive that are
// missing here should be copied into a folder, and where.
class QDialogRessourcesImport : public QDialogMultiChoices
{
    Q_OBJECT
public:
    QDialogRessourcesImport(QWidget *parent, const QString &startFolder);

    QString startFolder() const { return m_startFolder; }
    QLabel *folderLabel() const { return m_folderLabel; }
    // Shows a folder picked by the user and reports it; an empty folder
    // (browser cancelled) changes nothing.
    void applyChosenFolder(const QString &folder);

signals:
    void chosenPath(QString path);

private slots:
    void onBrowse();

private:
    QString m_startFolder;
    QLabel *m_folderLabel = nullptr;
};
