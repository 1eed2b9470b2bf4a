#pragma once

#include "QWidgetProperties.h"

#include <QTime>

#include <functional>

class CSAConfigScene;
class CSAControllerDevice;
class QClearableButton;
class QImageButton;
class QKvlComboBox;
class QKvlTimeEdit;
class QKvlUndoCommand;
class QLabel;
class QLineEdit;
class QPortTriggerGrid;
class QSliderCustom;
class QWidgetPropertiesListItem;
class QWidgetPropertiesView;
struct CSAConfigSceneSettings;

// The panel of a scene entry of a stand-alone controller page: the show
// scene's fade-in, the loops, what follows the last loop (pause or stop, a
// jump to another entry), the port and clock triggers, the picture (one
// model) and the step compression of the device show. Which rows show
// depends on the scene's kind and the device's model. Each edit is one undo
// step.
class QWidgetPropertiesConfigScene : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesConfigScene(CSAConfigScene *entry, QWidgetPropertiesView *dock);

    CSAConfigScene *shownObject() const { return m_entry; }
    QLabel *nameLabel() const { return m_name; }
    QKvlTimeEdit *fadeInEdit() const { return m_fadeIn; }
    QKvlComboBox *loopCombo() const { return m_loop; }
    QKvlComboBox *releaseCombo() const { return m_release; }
    QKvlComboBox *jumpCombo() const { return m_jump; }
    QPortTriggerGrid *portGrid() const { return m_port; }
    QClearableButton *clockButton() const { return m_clock; }
    QClearableButton *pictureButton() const { return m_picture; }
    QLineEdit *stepsEdit() const { return m_steps; }
    QImageButton *compressionButton() const { return m_useCompression; }
    QSliderCustom *compressionSlider() const { return m_slider; }
    QLineEdit *compressionEdit() const { return m_sliderValue; }
    // The rows in the order they were added (Name first).
    enum Row { NameRow, FadeInRow, LoopRow, ReleaseRow, JumpRow, PortRow, ClockRow, PictureRow, StepsRow,
               UseCompressionRow, CompressionRow, RowCount };
    QWidgetPropertiesListItem *row(Row which) const { return m_rows[which]; }

    // Picks the picture file (by default an open-file dialog); an empty
    // answer cancels. Tests answer.
    using FileChooser = std::function<QString()>;
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    QString title() const override { return QStringLiteral("Config scene"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return !m_entry; }

public slots:
    void onClockTriggerPressed();
    void onClockTriggerClearPressed();
    void onCurrentReleaseAtEndChanged(int index);
    void onPicturePathPressed();
    void onPicturePathClearPressed();
    void onPortValueChanged(uint16_t value);
    void onCurrentJumpChanged(int index);
    void onLoopNumberEdited(int index);
    void onCompressionStateEdited();
    void onCompressionValueChanged(int value);
    void onCompressionLineEditChanged();
    void onFadeInTimeEdited(QTime time);

private:
    void connectEditors();
    // False (and the entry forgotten) when the entry left its page.
    bool checkEntry();
    CSAControllerDevice *controller() const;
    QList<CSAConfigScene *> zoneEntries() const;
    void fillLoops(int count, const QString &zeroText);
    void pushSettings(const CSAConfigSceneSettings &settings, QObject *view);
    void pushCompression(float value);
    QClearableButton *makeClearable();

    QWidgetPropertiesView *m_dock;
    CSAConfigScene *m_entry;
    bool m_fadeInEnabled = false;
    bool m_fadeInShown = false;
    QWidgetPropertiesListItem *m_rows[RowCount] = {};
    QLabel *m_name = nullptr;
    QKvlTimeEdit *m_fadeIn = nullptr;
    QKvlComboBox *m_loop = nullptr;
    QKvlComboBox *m_release = nullptr;
    QKvlComboBox *m_jump = nullptr;
    QPortTriggerGrid *m_port = nullptr;
    QClearableButton *m_clock = nullptr;
    QClearableButton *m_picture = nullptr;
    QLineEdit *m_steps = nullptr;
    QImageButton *m_useCompression = nullptr;
    QSliderCustom *m_slider = nullptr;
    QLineEdit *m_sliderValue = nullptr;
    FileChooser m_fileChooser;
};
