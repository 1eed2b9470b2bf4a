#pragma once

#include "QDialogBorderless.h"

class C2DFrameItem;
class CEffect;
class CSAConfigScene;
class CTimeLineBlockArchi;
class QtKvlBrokenLinkFixerView;

// "Broken links": the files a project refers to that are not where it says,
// each with a button to choose where it is now. Nothing in the project
// changes before Ok; Ok writes the chosen paths that name existing files
// back into the objects, Cancel leaves everything as it was.
class QtKvlBrokenLinkFixerDialog : public QDialogBorderless
{
    Q_OBJECT
public:
    explicit QtKvlBrokenLinkFixerDialog(QWidget *parent = nullptr);
    ~QtKvlBrokenLinkFixerDialog() override;

    // Each adds one entry and returns the number of entries.
    int addFrameLink(const QString &path, C2DFrameItem *frame);
    int addBlockLink(const QString &path, CTimeLineBlockArchi *block);
    int addEffectLink(const QString &path, CEffect *effect);
    int addStandAloneLink(const QString &path, CSAConfigScene *entry);

    bool isEmpty() const { return m_empty; }
    QtKvlBrokenLinkFixerView *view() const { return m_view; }

    // Applies the new paths (entries fixed so far), without closing.
    int applyNewPaths();

public slots:
    void accept() override;
    void reject() override;

private:
    QtKvlBrokenLinkFixerView *m_view = nullptr;
    bool m_empty = true;
};
