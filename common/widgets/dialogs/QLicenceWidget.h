/*
 * Keeps the libraries and rebuilds the page of the chosen one; entries given to addLibrary() reach
 * the drop-down list only at the next refresh().
 */
#pragma once

#include <QList>
#include <QWidget>

#include "QLicenceLibrary.h"

class QComboBox;
class QLabel;
class QVBoxLayout;

// Shows the notice of the library chosen in a drop-down list.
class QLicenceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QLicenceWidget(QWidget *parent = nullptr);

    void addLibrary(const QLicenceLibrary &library);
    int currentIndex() const;
    virtual void refresh();

    QComboBox *comboBox() const { return m_combo; }
    QWidget *page() const { return m_page; }
    QLabel *headerLabel() const { return m_header; }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onCurrentLibraryIndexChanged(int index);

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_header = nullptr;
    QComboBox *m_combo = nullptr;
    // Replaced by each refresh(), so a pointer got from page() must not be kept across one.
    QWidget *m_page = nullptr;
    QList<QLicenceLibrary> m_libraries;
};
