#pragma once

#include "QDialogBorderless.h"

#include <QFont>

class QButtonCheckBox;
class QKvlComboBox;
class QLineEdit;
class QListWidget;

// Chooses a font: family for a writing system, style, standard point size,
// strikeout and underline, with a sample. Feature bits: 1 family, 2 style,
// 4 size, 8 strikeout, 16 underline; a cleared bit disables that part.
class QDialogControlFont : public QDialogBorderless
{
    Q_OBJECT

public:
    QDialogControlFont(const QFont &font, int features, QWidget *parent = nullptr);
    ~QDialogControlFont() override;

    // The chosen font, rebuilt from the lists (and written into the fields).
    QFont selectedFont();
    void selectFont(const QFont &font);
    void disconnectAll();

    QListWidget *familyList() const { return m_familyList; }
    QListWidget *styleList() const { return m_styleList; }
    QListWidget *sizeList() const { return m_sizeList; }
    QButtonCheckBox *strikeoutSwitch() const { return m_strikeout; }
    QButtonCheckBox *underlineSwitch() const { return m_underline; }
    QKvlComboBox *writingSystemBox() const { return m_writingSystem; }
    QLineEdit *sample() const { return m_sample; }

public slots:
    void updateFamilies(int writingSystem);
    void updateStyles(int index);
    void previewFont(int);
    void previewFont(bool);

signals:
    void onPreviewFont(QFont font);

private:
    QWidget *group(const QString &title, QWidget *content, bool enabled);
    QWidget *fieldOverList(QLineEdit *&field, QListWidget *&list);
    QWidget *effectRow(QButtonCheckBox *&box, const QString &text, bool enabled);
    QStringList currentFamilies() const;
    void fillSizes();
    void connectAll();

    int m_features;
    QLineEdit *m_familyField = nullptr;
    QListWidget *m_familyList = nullptr;
    QLineEdit *m_styleField = nullptr;
    QListWidget *m_styleList = nullptr;
    QLineEdit *m_sizeField = nullptr;
    QListWidget *m_sizeList = nullptr;
    QButtonCheckBox *m_strikeout = nullptr;
    QButtonCheckBox *m_underline = nullptr;
    QKvlComboBox *m_writingSystem = nullptr;
    QLineEdit *m_sample = nullptr;
    QList<QMetaObject::Connection> m_connections;
};
