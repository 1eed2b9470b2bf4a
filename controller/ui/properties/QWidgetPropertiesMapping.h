#pragma once

#include "QWidgetProperties.h"

class CMappingItem;
class QLineEdit;
class QWidgetPropertiesView;

// The pixel-mapping panel: the mapping's name (each rename one step), and
// its position and size, shown only (the plan moves and sizes it).
class QWidgetPropertiesMapping : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesMapping(CMappingItem *mapping, QWidgetPropertiesView *dock);

    CMappingItem *shownObject() const { return m_mapping; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *widthEdit() const { return m_width; }

    QString title() const override { return QStringLiteral("Mapping"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return !m_mapping; }

public slots:
    void onNameEdited();
    void onXPosEdited();
    void onYPosEdited();
    void onWidthEdited();
    void onHeightEdited();

private:
    void connectEditors();
    bool checkMapping();
    void restore(QLineEdit *edit);

    QWidgetPropertiesView *m_dock;
    CMappingItem *m_mapping;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_x = nullptr;
    QLineEdit *m_y = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
};
