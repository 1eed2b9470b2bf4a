#pragma once

#include "QDialogBorderless.h"

#include <QIcon>
#include <QStringList>

class CFXLFixture;
class QButtonCheckBox;
class QKvlIntEdit;
class QLineEdit;
class QVBoxLayout;

// Base of the add-fixture dialogs: how many fixtures, under which name, from
// which fixture index, and whether the patch dialog opens afterwards. The
// dialogs only choose; the caller creates the fixtures from the result
// fields after Accepted.
class QDialogAddLight : public QDialogBorderless
{
    Q_OBJECT
public:
    explicit QDialogAddLight(QWidget *parent = nullptr);

    virtual void updateControls();
    void setSwapMode(bool swap);
    bool isPatchWindowRequested() const;
    QWidget *addSettingRow(const QString &label, QWidget *control);
    QWidget *addSettingWidget(QWidget *control);

    QKvlIntEdit *numberEdit() const { return m_number; }
    QKvlIntEdit *secondNumberEdit() const { return m_number2; }
    QLineEdit *nameEdit() const { return m_name; }
    QKvlIntEdit *indexEdit() const { return m_index; }
    QButtonCheckBox *patchCheckBox() const { return m_openPatch; }
    QWidget *patchRow() const { return m_patchRow; }

    // One more than the largest index of the current show's DALI gears
    // (kind 1) or of its other fixtures (any other kind); 1 for none.
    static int nextFixtureIndex(int kind);

    // Result fields, filled by accept.
    qint32 quantity = 0;
    qint32 quantity2 = 0;
    QString fixtureName;
    qint32 startIndex = 0;
    CFXLFixture *profile = nullptr;
    qint32 shape = 0;
    bool creationMode = true;

public slots:
    void accept() override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Subclasses call it once their rows are added.
    void installContent();
    void addPatchRow();
    void fillShapes(class QComboBox *combo);
    // Accept refused with a message when the profile is missing.
    bool refuseWithoutProfile();

    QVBoxLayout *m_mainLayout = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QKvlIntEdit *m_number = nullptr;
    QKvlIntEdit *m_number2 = nullptr;
    QLineEdit *m_name = nullptr;
    QKvlIntEdit *m_index = nullptr;
    QString m_numberLabel;
    QString m_nameLabel;
    QString m_indexLabel;
    QStringList m_shapeNames;
    QList<QIcon> m_shapeIcons;
    QButtonCheckBox *m_openPatch = nullptr;
    QWidget *m_patchRow = nullptr;
};
