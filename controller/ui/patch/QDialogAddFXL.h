#pragma once

#include "QDialogAddLight.h"

class QKvlComboBox;
class QLineEdit;

// Adds fixtures of a library profile: the profile (chosen in the profile
// finder, or asked for as a file when no path is given), its mode, the
// drawing shape and the usual count, name and index.
class QDialogAddFXL : public QDialogAddLight
{
    Q_OBJECT
public:
    QDialogAddFXL(const QString &path, int mode, QWidget *parent = nullptr);

    QString profilePath() const { return m_path; }
    QLineEdit *libraryEdit() const { return m_library; }
    QKvlComboBox *modeCombo() const { return m_modeCombo; }
    QKvlComboBox *shapeCombo() const { return m_shapeCombo; }

public slots:
    void accept() override;

private:
    void loadProfile(int mode);

    QString m_path;
    QLineEdit *m_library = nullptr;
    QKvlComboBox *m_modeCombo = nullptr;
    QKvlComboBox *m_shapeCombo = nullptr;
};
