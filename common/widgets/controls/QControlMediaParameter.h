#pragma once

#include "QControlParameter.h"

class QLabel;
class QPushButton;

// Media-file row: the chosen file's name and a browse button. The chosen
// file becomes the parameter's text and is registered with the project's
// media register, the previous one unregistered; valueChanged() follows.
class QControlMediaParameter : public QControlParameter
{
    Q_OBJECT
public:
    explicit QControlMediaParameter(QWidget *parent = nullptr);
    ~QControlMediaParameter() override;

    // Stores the parameter and shows its file.
    void setParameter(IEffectParameter *parameter) override;

    QLabel *fileLabel() const { return m_fileLabel; }
    QPushButton *browseButton() const { return m_browseButton; }

    // 2 (video) for the extensions avi, mp4, mov and webm (exact case),
    // otherwise 0 (image).
    static int mediaKind(const QString &path);

public slots:
    void openFile();

protected:
    // Asks the user for one existing file; empty when cancelled.
    virtual QString chooseFile(const QString &title, const QString &folder, const QString &filter);

private:
    void showFile(const QString &path);

    QLabel *m_fileLabel = nullptr;
    QPushButton *m_browseButton = nullptr;
};
