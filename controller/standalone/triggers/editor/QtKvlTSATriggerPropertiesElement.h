#pragma once

#include <QList>
#include <QWidget>

class CSAControllerDevice;
class CSATrigger;
class QButtonColor;
class QClearableButton;
class QColorSlider;
class QDmxInTriggerControl;
class QGridLayout;
class QHBoxLayout;
class QImageButton;
class QKvlComboBox;
class QKvlIntEdit;
class QKvlTextEditor;
class QLabel;
class QLineEdit;
class QPortTriggerGrid;
class QTSAModeButton;
class QVBoxLayout;
class QtKvlIPControl;

// Common base of the rows of the trigger properties panel: one row shows the
// triggering event, one condition or one action of a rule. It owns the fixed
// controls (mode tag, category and sub-kind choices, priority box, wizard
// button, plus and minus buttons), the value area whose editors change with
// the element's kind, and the factory of those editors. A row never edits
// its element: the subclasses keep a working copy of the element's fields,
// change only that and announce each change with edited().
class QtKvlTSATriggerPropertiesElement : public QWidget
{
    Q_OBJECT
public:
    enum ElementKind { ActionElement = 0, ConditionElement = 1 };
    // Editor kinds of addValueWidget.
    enum ValueWidget {
        TimeWidget = 0,
        ComboWidgets = 1,
        ColorButtonWidget = 2,
        ColorSliderWidget = 3,
        PortGridWidget = 4,
        RequestWithAddressWidget = 5,
        RequestWidget = 6,
        LineEditWidget = 7,
        DaliWidget = 8,
        DmxInWidget = 9,
        NoValueWidgets = 10
    };

    // The panel is the Qt parent; when it implements ISATriggerPanel the row
    // asks it for the device of the rule shown.
    explicit QtKvlTSATriggerPropertiesElement(QWidget *panel);
    ~QtKvlTSATriggerPropertiesElement() override;

    int elementKind() const { return m_elementKind; }
    void setButtonsVisible(bool plus, bool minus);
    void setButtonsVisible(bool visible) { setButtonsVisible(visible, visible); }

    virtual void updateElement() = 0;
    virtual void updateValues() = 0;
    virtual void connectSignals() = 0;
    virtual void clearValueWidgets();

    CSATrigger *rule() const { return m_rule; }
    // The device of the rule the panel shows (the row's own rule's device
    // when the panel does not say).
    CSAControllerDevice *panelDevice() const;
    // The device of the row's rule, or null.
    CSAControllerDevice *ruleDevice() const;
    QWidget *panel() const { return m_panel; }

    // The controls, for the panel and for tests.
    int valueWidgetKind() const { return m_valueWidgetKind; }
    QTSAModeButton *modeButton() const { return m_modeButton; }
    QKvlComboBox *categoryCombo() const { return m_greatCombo; }
    QKvlComboBox *subCombo() const { return m_subCombo; }
    QWidget *priorityBox() const { return m_priorityBox; }
    QImageButton *lockButton() const { return m_lockButton; }
    QKvlComboBox *priorityCombo() const { return m_priorityCombo; }
    QKvlIntEdit *priorityEdit() const { return m_priorityEdit; }
    QWidget *valueArea() const { return m_valueArea; }
    QImageButton *plusButton() const { return m_plusButton; }
    QImageButton *minusButton() const { return m_minusButton; }
    QImageButton *wizardButton() const { return m_wizardButton; }
    const QList<QKvlComboBox *> &valueCombos() const { return m_valueCombos; }
    QKvlComboBox *valueCombo(int index) const { return m_valueCombos.value(index); }
    QWidget *timeBox() const { return m_timeBox; }
    QLabel *timeText() const { return m_timeText; }
    QLabel *timeSubtext() const { return m_timeSubtext; }
    QClearableButton *timeButton() const { return m_timeButton; }
    QWidget *daliBox() const { return m_daliBox; }
    QClearableButton *daliButton() const { return m_daliButton; }
    QWidget *requestBox() const { return m_requestBox; }
    QKvlTextEditor *requestText() const { return m_requestText; }
    QKvlIntEdit *requestPort() const { return m_requestPort; }
    QtKvlIPControl *requestAddress() const { return m_requestAddress; }
    QPortTriggerGrid *portGrid() const { return m_portGrid; }
    QLineEdit *lineEdit() const { return m_lineEdit; }
    QButtonColor *colorButton() const { return m_colorButton; }
    QColorSlider *colorSlider() const { return m_colorSlider; }
    QDmxInTriggerControl *dmxInControl() const { return m_dmxInControl; }
    // The message of the last value refused by the row (empty: none); the
    // row is marked (property "refused") and shows the message under its
    // value editors while it holds one. New value editors clear it.
    QString refusal() const { return m_refusal; }
    QLabel *refusalLabel() const { return m_refusalLabel; }

signals:
    void minusButtonClicked();
    void plusButtonClicked();
    void edited();

public slots:
    void onMinusButtonClicked();
    void onPlusButtonClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    void connectButtons();
    void addValueWidget(int kind, int count = 1);
    void setRule(CSATrigger *rule) { m_rule = rule; }
    // Marks the row with the message, or clears the mark for an empty one.
    void setRefusal(const QString &message);
    // Blocks or unblocks the signals of every value combo.
    void blockValueCombos(bool block);
    // Fills a combo with the stand-alone variables and the new-variable entry
    // and selects the one with the UUID (nothing when none has it).
    static void fillVariableCombo(QKvlComboBox *combo, const QString &uuid);
    // Index i of a variable combo: the variable's UUID; the new-variable entry
    // (i = count) asks for a new variable and gives its UUID, or false when
    // the user cancelled. The uuid is unchanged on false.
    bool chooseVariable(int index, QString &uuid);
    // The device's zones by display name.
    static void fillZones(QKvlComboBox *combo, const CSAControllerDevice *device);

    QWidget *m_panel;
    int m_elementKind = ActionElement;
    int m_valueWidgetKind = NoValueWidgets;
    bool m_plusVisible = true;
    bool m_minusVisible = true;
    QHBoxLayout *m_layout = nullptr;
    QTSAModeButton *m_modeButton = nullptr;
    QKvlComboBox *m_greatCombo = nullptr;
    QVBoxLayout *m_middleColumn = nullptr;
    QKvlComboBox *m_subCombo = nullptr;
    QWidget *m_priorityBox = nullptr;
    QImageButton *m_lockButton = nullptr;
    QKvlComboBox *m_priorityCombo = nullptr;
    QKvlIntEdit *m_priorityEdit = nullptr;
    QWidget *m_valueArea = nullptr;
    QVBoxLayout *m_valueLayout = nullptr;
    QWidget *m_buttonBox = nullptr;
    QImageButton *m_plusButton = nullptr;
    QImageButton *m_minusButton = nullptr;
    QList<QKvlComboBox *> m_valueCombos;
    QWidget *m_timeBox = nullptr;
    QLabel *m_timeText = nullptr;
    QLabel *m_timeSubtext = nullptr;
    QClearableButton *m_timeButton = nullptr;
    QWidget *m_daliBox = nullptr;
    QClearableButton *m_daliButton = nullptr;
    QWidget *m_requestBox = nullptr;
    QKvlTextEditor *m_requestText = nullptr;
    QKvlIntEdit *m_requestPort = nullptr;
    QtKvlIPControl *m_requestAddress = nullptr;
    QLabel *m_requestAddressLabel = nullptr;
    QLabel *m_requestPortLabel = nullptr;
    QImageButton *m_wizardButton = nullptr;
    QPortTriggerGrid *m_portGrid = nullptr;
    QLineEdit *m_lineEdit = nullptr;
    QButtonColor *m_colorButton = nullptr;
    QColorSlider *m_colorSlider = nullptr;
    QDmxInTriggerControl *m_dmxInControl = nullptr;
    QLabel *m_refusalLabel = nullptr;
    CSATrigger *m_rule = nullptr;
    QString m_refusal;
};
