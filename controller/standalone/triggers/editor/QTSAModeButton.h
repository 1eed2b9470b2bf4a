#pragma once

#include <QPixmap>
#include <QPushButton>

// The coloured tag at the left end of a rule row: "ON" before the triggering
// event, "IF" / "IF NOT" before a condition, "DO" before an action. Only for a
// condition is it a control: a click toggles "IF" (checked) and "IF NOT"
// (unchecked). Space never toggles it.
class QTSAModeButton : public QPushButton
{
    Q_OBJECT
public:
    enum Mode { EventMode = 0, ConditionMode = 1, ActionMode = 2 };

    explicit QTSAModeButton(QWidget *parent = nullptr);

    void setMode(int mode);
    int mode() const { return m_mode; }

    // The four tags as drawn, for checks of their size and colour.
    const QPixmap &onPixmap() const { return m_onPixmap; }
    const QPixmap &ifPixmap() const { return m_ifPixmap; }
    const QPixmap &ifNotPixmap() const { return m_ifNotPixmap; }
    const QPixmap &doPixmap() const { return m_doPixmap; }
    // The tag shown now (null in an unknown mode).
    const QPixmap &currentPixmap() const { return m_current; }

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void checkStateSet() override;

private:
    void buildPixmaps();
    void applyMode();
    void makeUncheckable();

    QPixmap m_onPixmap;
    QPixmap m_ifPixmap;
    QPixmap m_ifNotPixmap;
    QPixmap m_doPixmap;
    QPixmap m_current;
    int m_mode = EventMode;
    // Check state kept while the tag is not checkable (event or action mode).
    bool m_heldChecked = false;
};
