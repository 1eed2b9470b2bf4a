#pragma once

#include "QDialogBorderless.h"
#include "QLicenceLibrary.h"

class QVBoxLayout;
class QLicenceWidget;

// Lists the open-source libraries the program uses and shows the notice of
// the chosen one. Made by create() it deletes itself when it closes; made by
// a constructor it never does.
class QLicenceDialog : public QDialogBorderless
{
    Q_OBJECT
public:
    explicit QLicenceDialog(QWidget *parent);
    explicit QLicenceDialog(const QString &title);
    // On the heap, deleted when it closes.
    static QLicenceDialog *create(QWidget *parent);
    static QLicenceDialog *create(const QString &title);

    void addLibrary(const QLicenceLibrary &library);
    QLicenceWidget *licenceWidget() const { return m_widget; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildContent();

    QVBoxLayout *m_contentLayout = nullptr;
    QLicenceWidget *m_widget = nullptr;
};
