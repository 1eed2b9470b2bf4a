#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class CSAControllerDevice;
class CSAVariable;
class QImageButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSpinBox;
class QTextEdit;
class QtKvlVariableManager;
struct sExpressionToken;

// The editor of one stand-alone variable: its name, its expression with the
// list of the tokens of the device language (a double click appends one)
// and its cache and storage switches. Name and expression turn red while
// they are not usable, with the reason as tooltip. Edits stay in the
// widget until apply writes them to the variable.
class QtKvlVariableWidget : public QWidget
{
    Q_OBJECT

public:
    // device: the context of the checks (may be null).
    explicit QtKvlVariableWidget(QWidget *parent, CSAControllerDevice *device);

    void setVariable(CSAVariable *variable);
    CSAVariable *variable() const { return m_variable; }
    // Writes name, expression and flags to the variable.
    void apply();
    void refresh();

    // Checks the name against the other variables whatever the context;
    // when it is taken, shows why in the editor and returns false.
    bool confirmName();
    // A DMX input needs its universe and channel: false (and why, in the
    // editor) while one is not chosen. True for every other variable.
    bool confirmInput();

    const QString &name() const { return m_name; }
    const QString &expression() const { return m_expression; }
    bool isNameValid() const { return m_nameValid; }
    bool isExpressionValid() const { return m_expressionValid; }
    const QString &nameError() const { return m_nameError; }
    const QString &expressionError() const { return m_expressionError; }
    bool isCachedChecked() const { return m_cached; }
    bool isStorageChecked() const { return m_storage; }

    QLineEdit *nameField() const { return m_nameField; }
    QLineEdit *expressionField() const { return m_expressionField; }
    QListWidget *tokenList() const { return m_tokenList; }
    QTextEdit *tokenDescription() const { return m_description; }
    QImageButton *cacheSwitch() const { return m_cacheSwitch; }
    QImageButton *storageSwitch() const { return m_storageSwitch; }
    QLabel *refusalLabel() const { return m_refusal; }
    // The DMX input's universe (1-based) and channel (1-512); 0 while not
    // chosen. Shown only for a "DMX In" variable.
    QSpinBox *universeField() const { return m_universeField; }
    QSpinBox *channelField() const { return m_channelField; }

    // The catalogue of the device language, filled from the hardware
    // library on first use.
    static const QtKvlVariableManager &tokenCatalogue();

private slots:
    void onNameTextChanged(const QString &text);
    void onExpressionTextChanged(const QString &text);
    void onCachedCheckBoxClicked(bool value);
    void onStorageCheckBoxClicked(bool value);
    void onTokenItemClicked(QListWidgetItem *item);
    void onTokenItemDoubleClicked(QListWidgetItem *item);

private:
    void checkName();
    void checkExpression();
    bool isDmxInput() const;
    void onInputChanged();

    const sExpressionToken *m_selectedToken = nullptr;
    CSAControllerDevice *m_device;
    CSAVariable *m_variable = nullptr;
    QList<const sExpressionToken *> m_tokens;
    QString m_name;
    bool m_nameValid = true;
    QString m_nameError;
    bool m_expressionValid = true;
    QString m_expressionError;
    QString m_expression;
    bool m_cached = false;
    bool m_storage = false;

    QLineEdit *m_nameField;
    QLineEdit *m_expressionField;
    QListWidget *m_tokenList;
    QTextEdit *m_description;
    QImageButton *m_cacheSwitch;
    QImageButton *m_storageSwitch;
    QLabel *m_refusal;
    QWidget *m_inputRow;
    QSpinBox *m_universeField;
    QSpinBox *m_channelField;
};
