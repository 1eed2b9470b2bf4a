#pragma once

#include "QDialogBorderless.h"

class CFXLFixture;
class QtKvlProfileFinderWidget;

// The profile finder: the user picks a profile and a mode of the local or
// cloud library (or imports profile files) and the caller reads the choice
// after Ok: selectedPath and selectedMode, or selectedProfile (held by the
// show).
class QtKvlProfileFinderDialog : public QDialogBorderless
{
    Q_OBJECT
public:
    explicit QtKvlProfileFinderDialog(QWidget *parent = nullptr);

    void setSearchText(const QString &text);
    QtKvlProfileFinderWidget *widget() const { return m_widget; }

    CFXLFixture *selectedProfile = nullptr;
    QString selectedPath;
    qint32 selectedMode = -1;

public slots:
    void accept() override;
    void reject() override;
    void onFixtureDoubleClicked();
    void onProfileSelectionChanged(CFXLFixture *pFixtureSelection);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QtKvlProfileFinderWidget *m_widget = nullptr;
};
