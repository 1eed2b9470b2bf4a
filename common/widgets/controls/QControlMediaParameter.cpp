/*
 * Shows the parameter's file and replaces it through a file dialog. openFile() takes the old path
 * from the parameter, unregisters it, then shows, stores and registers the new one, and emits
 * valueChanged() last, after parameter and registry have both been told. Without a registry the
 * parameter is still updated.
 */
#include "QControlMediaParameter.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "IEffectParameter.h"
#include "IMediaRegistry.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"

QControlMediaParameter::QControlMediaParameter(QWidget *parent) : QControlParameter(parent)
{
    const int margin = int(QKvlStyle::scaledValue(8));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(margin, 0, margin, 0);
    m_fileLabel = new QLabel(this);
    m_browseButton = new QPushButton(QStringLiteral("..."), this);
    m_browseButton->setObjectName(QStringLiteral("StandardButton"));
    layout->addWidget(m_fileLabel);
    layout->addStretch();
    layout->addWidget(m_browseButton);
    connect(m_browseButton, &QPushButton::clicked, this, &QControlMediaParameter::openFile);
}

QControlMediaParameter::~QControlMediaParameter() = default;

void QControlMediaParameter::setParameter(IEffectParameter *parameter)
{
    QControlParameter::setParameter(parameter);
    showFile(parameter ? parameter->stringValue() : QString());
}

int QControlMediaParameter::mediaKind(const QString &path)
{
    // Takes what follows the last dot: clip.old.mp4 gives mp4, a video; a name without a dot gives
    // an empty extension, an image. Adding and removing both use this, so a path falls under the
    // same kind each time.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? path.mid(dot + 1) : QString();
    static const QStringList videos{QStringLiteral("avi"), QStringLiteral("mp4"), QStringLiteral("mov"),
                                    QStringLiteral("webm")};
    return videos.contains(extension, Qt::CaseSensitive) ? IMediaRegistry::Video : IMediaRegistry::Image;
}

void QControlMediaParameter::showFile(const QString &path)
{
    if (path.isEmpty()) {
        m_fileLabel->setText(QtKvlWord::tr(QStringLiteral("No file selected"), 0, -1, false));
        return;
    }
    IMediaRegistry *registry = IMediaRegistry::instance();
    const QString name = registry ? registry->displayName(path) : QString();
    // Falls back to the full path when the registry is absent or has no name for it.
    m_fileLabel->setText(name.isEmpty() ? path : name);
}

QString QControlMediaParameter::chooseFile(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(nullptr, title, folder, filter);
}

void QControlMediaParameter::openFile()
{
    if (!m_parameter)
        return;
    // The dialog runs its own event loop, in which this row may be closed and so deleted.
    const QPointer<QControlMediaParameter> alive(this);
    const QString path = chooseFile(QtKvlWord::tr(QStringLiteral("Open multimedia file"), 0, -1, false),
                                    QDir::homePath(), m_parameter->mediaFilter());
    // The guard is tested first, because reading m_parameter in a deleted row would be invalid. A
    // cancelled dialog gives an empty path and leaves parameter and registry untouched.
    if (!alive || path.isEmpty() || !m_parameter)
        return;
    // The previous file is unregistered by its path: the label may show a
    // shorter display name.
    const QString previous = m_parameter->stringValue();
    IMediaRegistry *registry = IMediaRegistry::instance();
    if (registry && !previous.isEmpty())
        registry->removeRessource(mediaKind(previous), previous);
    showFile(path);
    m_parameter->setStringValue(path, true);
    if (registry)
        registry->addRessource(mediaKind(path), path);
    // The effect dialog makes the choice an undo step.
    emit valueChanged();
}
