/*
 * Fills the multiple-choice dialog with two answers, copy into a folder or don't copy, and puts
 * the folder label and a browse button on the row of the first. A picked folder goes from
 * onBrowse() through applyChosenFolder() to the label and the chosenPath signal.
 */
#include "QDialogRessourcesImport.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "QKvlStyle.h"
#include "WidgetKit.h"

QDialogRessourcesImport::QDialogRessourcesImport(QWidget *parent, const QString &startFolder)
    : QDialogMultiChoices(kvlTr("Warning"),
                          kvlTr("This project has been loaded from a .arcx archive") + QStringLiteral(". \n") +
                              kvlTr("Would you like to copy the resources that are not found on your computer") +
                              QStringLiteral("?"),
                          parent)
    , m_startFolder(startFolder.isEmpty() ? QDir::currentPath() : startFolder)
{
    const int m8 = int(QKvlStyle::scaledValue(8));
    auto *folderRow = new QHBoxLayout;
    folderRow->setContentsMargins(m8, 0, m8, 0);
    m_folderLabel = new QLabel(m_startFolder, this);
    folderRow->addWidget(m_folderLabel);
    folderRow->addStretch();
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("StandardButton"));
    folderRow->addWidget(browse);
    // The order fixes the ids in the button group: 0 means copy, 1 means don't copy. Copying is
    // preselected.
    addChoice(kvlTr("Copy the resources in"), folderRow, true);
    addChoice(kvlTr("Do not copy the resources"), nullptr, false);
    connect(browse, &QPushButton::clicked, this, &QDialogRessourcesImport::onBrowse);
}

void QDialogRessourcesImport::applyChosenFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    // m_startFolder keeps the folder given at construction, so a listener has to take the new one
    // from chosenPath.
    m_folderLabel->setText(folder);
    emit chosenPath(folder);
}

void QDialogRessourcesImport::onBrowse()
{
    applyChosenFolder(
        QFileDialog::getExistingDirectory(nullptr, QString(), m_startFolder, QFileDialog::ShowDirsOnly));
}
