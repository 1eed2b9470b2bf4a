#pragma once

#include <QDialog>

class QWidgetPerformanceInfo;

// The performance dialog: a tool window showing, per stage of the engine
// tick and of the heaviest views, the latest time, the average and the
// maximum. At most one is registered at a time; it registers itself when
// built and unregisters when destroyed, and reports in flight never reach a
// dialog being destroyed. Made by create() it deletes itself when it closes;
// made by the constructor it never does.
class QDialogPerformanceInfo : public QDialog
{
public:
    explicit QDialogPerformanceInfo(QWidget *parent = nullptr);
    // On the heap, deleted when it closes.
    static QDialogPerformanceInfo *create(QWidget *parent = nullptr);
    ~QDialogPerformanceInfo() override;

    // The registered dialog, or null. Use it on the GUI thread only; other
    // threads report through report().
    static QDialogPerformanceInfo *instance();
    static bool exists();
    // Hands one timing to the registered dialog; does nothing without one.
    // Safe from any thread.
    static void report(int group, int line, const QString &text, double milliseconds);

    void addTiming(int group, int line, const QString &text, double milliseconds);
    QWidgetPerformanceInfo *infoWidget() const { return info; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidgetPerformanceInfo *info = nullptr;
};
