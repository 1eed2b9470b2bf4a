#include "QtTimeLineArchiWidget.h"

#include "CSceneArchi.h"
#include "QTimerLocker.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineViewArchi.h"

#include <QVBoxLayout>

QtTimeLineArchiWidget::QtTimeLineArchiWidget(QWidget *parent)
    : QWidget(parent)
    , m_manager(dynamic_cast<QtTimeLineManagerArchi *>(timeLineManager()))
{
    if (!m_manager) {
        // Another manager exists (tests): the editor needs the controller's.
        QtTimeLineManager::destroyInstance();
        m_manager = new QtTimeLineManagerArchi;
        QtTimeLineManager::setInstance(m_manager);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QtTimeLineViewArchi(m_manager, this);
    layout->addWidget(m_view);
    m_manager->setWidget(m_view);
    m_manager->setTimeLineWidget(this, [this](bool rebuild) { updateView(rebuild); });
}

QtTimeLineArchiWidget::~QtTimeLineArchiWidget()
{
    if (m_manager->registeredWidget() == this)
        m_manager->setTimeLineWidget(nullptr, {});
}

CSceneArchi *QtTimeLineArchiWidget::scene() const
{
    return dynamic_cast<CSceneArchi *>(m_manager->targetScene());
}

void QtTimeLineArchiWidget::setScene(CSceneArchi *scene)
{
    if (m_view->list())
        m_view->list()->resetInteraction();
    m_manager->setTargetScene(scene);
    m_manager->resetZoom();
    updateView(true);
}

void QtTimeLineArchiWidget::updateView(bool rebuild)
{
    QTimerLocker lock(QStringLiteral("QtTimeLineArchiWidget::updateView"));
    m_view->updateControl(rebuild);
}

void QtTimeLineArchiWidget::onPeriodicUpdate()
{
    if (!m_manager->hasTarget() || !isVisible())
        return;
    // The view repaints when the scene's time or length moved since the
    // last tick; both are read under the show lock (what changes the show
    // takes a guard of its own).
    QTimerLocker lock(QStringLiteral("QtTimeLineArchiWidget::onPeriodicUpdate"), QTimerLocker::ReadOnly);
    m_view->onTimerUpdate();
}

void QtTimeLineArchiWidget::OnUpdateView()
{
    updateView(true);
}
