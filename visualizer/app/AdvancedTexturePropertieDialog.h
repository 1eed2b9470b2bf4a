#pragma once

#include "ITranslatable.h"
#include "QDialogBorderless.h"

#include <QList>
#include <QString>

class CFloatSpinBox;
class CVscaObject;
class QGroupBox;
class QLabel;
class QPushButton;

// How the texture of the first selected 3D object's own material (slot 0) is
// laid onto it: scale and offset along U (shown as X) and V (shown as Y),
// each pair optionally linked. Shows the model's and the texture's file
// names and a small picture of the texture. The caller reads the results
// after an accepted run; the texture file is returned unchanged.
class AdvancedTexturePropertieDialog : public QDialogBorderless, public ITranslatable
{
    Q_OBJECT

public:
    AdvancedTexturePropertieDialog(const QList<CVscaObject *> &selection, QWidget *parent);

    QString textureFile() const { return m_textureFile; }
    float offsetU() const { return m_offsetU; }
    float offsetV() const { return m_offsetV; }
    float scaleU() const { return m_scaleU; }
    float scaleV() const { return m_scaleV; }

    CFloatSpinBox *scaleXBox() const { return m_scaleX; }
    CFloatSpinBox *scaleYBox() const { return m_scaleY; }
    CFloatSpinBox *offsetXBox() const { return m_offsetX; }
    CFloatSpinBox *offsetYBox() const { return m_offsetY; }
    QPushButton *scaleLink() const { return m_scaleLink; }
    QPushButton *offsetLink() const { return m_offsetLink; }
    QLabel *modelLabel() const { return m_modelValue; }
    QLabel *textureLabel() const { return m_textureValue; }
    QLabel *pictureLabel() const { return m_picture; }

    void retranslate() override;

private slots:
    void onUXScaleChanged(double value);
    void onVYScaleChanged(double value);
    void onUXOffsetChanged(double value);
    void onVYOffsetChanged(double value);

private:
    void updateControls();

    QString m_modelName;
    QString m_textureName;
    QString m_textureFile;
    float m_offsetU = 0.0f;
    float m_offsetV = 0.0f;
    float m_scaleU = 0.0f;
    float m_scaleV = 0.0f;

    QLabel *m_nameHeader = nullptr;
    QLabel *m_modelValue = nullptr;
    QLabel *m_textureHeader = nullptr;
    QLabel *m_textureValue = nullptr;
    QGroupBox *m_scaleGroup = nullptr;
    QGroupBox *m_offsetGroup = nullptr;
    QLabel *m_scaleXLabel = nullptr;
    QLabel *m_scaleYLabel = nullptr;
    QLabel *m_offsetXLabel = nullptr;
    QLabel *m_offsetYLabel = nullptr;
    CFloatSpinBox *m_scaleX = nullptr;
    CFloatSpinBox *m_scaleY = nullptr;
    CFloatSpinBox *m_offsetX = nullptr;
    CFloatSpinBox *m_offsetY = nullptr;
    QPushButton *m_scaleLink = nullptr;
    QPushButton *m_offsetLink = nullptr;
    QLabel *m_picture = nullptr;
};
