#pragma once

#include "QDialogBorderless.h"

class CFXLFixture;
class QtKvlProfileBuilderView;

// The quick profile builder: the user lists the colour channels of a simple
// colour-mixing fixture; Ok hands the built profile to the caller, who owns
// it from then on (takeProfile()); Cancel deletes it.
class QtKvlProfileBuilderDialog : public QDialogBorderless
{
    Q_OBJECT
public:
    explicit QtKvlProfileBuilderDialog(QWidget *parent = nullptr);
    ~QtKvlProfileBuilderDialog() override;

    // The built profile after Ok (the caller takes it over); null after
    // Cancel.
    CFXLFixture *profile() const { return m_built; }
    // Hands the built profile over: the dialog forgets it.
    CFXLFixture *takeProfile();
    QtKvlProfileBuilderView *view() const { return m_view; }

public slots:
    void accept() override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QtKvlProfileBuilderView *m_view = nullptr;
    CFXLFixture *m_built = nullptr;
};
