#pragma once

#include "QWidgetProperties.h"

class CArea;
class QButtonColor;
#include "QKvlColor.h"
class QLineEdit;
class QWidgetPropertiesView;

// The zone panel: name and colour, each change one "Edit zone" step. The
// show's first zone keeps its name (shown read-only).
class QWidgetPropertiesArea : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesArea(CArea *area, QWidgetPropertiesView *dock);

    CArea *shownObject() const { return m_area; }
    QLineEdit *nameEdit() const { return m_name; }
    QButtonColor *colorButton() const { return m_color; }

    QString title() const override { return QStringLiteral("Area"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override;

public slots:
    void onNameEdited();
    void onColorEdited(QKvlColor color);

private:
    void connectEditors();
    bool isFirstArea() const;
    bool isShown() const;

    QWidgetPropertiesView *m_dock;
    CArea *m_area;
    QLineEdit *m_name = nullptr;
    QButtonColor *m_color = nullptr;
};
