#pragma once

#include <QList>
#include <QVector>
#include <QWidget>

class CDaliAction;
class QClearableButton;
class QComboBox;
class QHBoxLayout;
class QKvlComboBox;
class QVBoxLayout;

// The form of a DALI preset action: labelled rows, each control standing
// for entries of the action's parameter vector. A change copies the
// vector, changes the entries and pushes one EditDaliPresetCommand, whose
// redo stores it and makes the commands again; the form then reads the
// action anew (updateControls). Every form ends in the "Commands" row, into
// which the panel moves its command list, and the "Convert" row, whose
// button asks the panel to turn the preset into a plain command list.
class QDaliPresetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QDaliPresetWidget(QWidget *parent = nullptr);
    ~QDaliPresetWidget() override;

    virtual int presetType() const = 0;
    virtual void updateControls();

    CDaliAction *daliAction() const { return m_action; }
    void setDaliAction(CDaliAction *action);
    void showCommandList(QWidget *view);
    void hideCommandList(QWidget *view);
    QWidget *commandsRow() const { return m_commandsRow; }
    QWidget *convertRow() const { return m_convertRow; }
    QClearableButton *convertButton() const { return m_convertButton; }

    // The fade list: "Ignored" first when asked, then one entry per DALI
    // fade-time code ("700ms (0.7s)").
    static QStringList fadeItems(bool withIgnored);
    // Mirek and kelvin convert both ways with a rounded reciprocal; 0 stays
    // 0, and a mirek value is kept within 1 to 65534.
    static int kelvinToMirek(int kelvin);
    static int mirekToKelvin(int mirek);

signals:
    void convertToCommands();

public slots:
    void onConvertClicked();

protected:
    QWidget *addSettingRow(const QString &label, QWidget *editor, bool trailingStretch = false);
    // A "Value"-style holder: the widget with its own row layout.
    QWidget *holder(QHBoxLayout **layout, int spacing);
    // The vector to change, or false when no action is set.
    bool startEdit(QVector<qint32> &params) const;
    void pushParams(const QVector<qint32> &params);
    // The fade rows of the on/off, dimmer and colour forms.
    static int fadeIndexFromParams(const QVector<qint32> &params);
    static void fadeIndexToParams(int index, QVector<qint32> &params);
    static void setComboIndex(QComboBox *combo, int index);
    void paintEvent(QPaintEvent *event) override;
    void finishRows();

    CDaliAction *m_action = nullptr;
    QVBoxLayout *m_content = nullptr;

private:
    QWidget *m_commandsRow = nullptr;
    QWidget *m_commandsFrame = nullptr;
    QWidget *m_convertRow = nullptr;
    QClearableButton *m_convertButton = nullptr;
};
