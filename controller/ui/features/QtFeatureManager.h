#pragma once

#include "QtTimeLineGenericManager.h"

class CBlockRackWithFeature;
class CTimeLineBlockArchi;
class QtFeatureWidget;

// The feature editor's manager: the timeline layer's manager bound to one
// feature block. It answers the canvas's questions from the block's
// content (its rack), holds the editor's colour, metric and pixmap tables,
// maps a content time onto the scene cursor and carries the percent
// display flag ("timeline/percents" in the global settings).
//
// One global instance exists while the feature editor widget lives
// (createInstance, deleteInstance); instance() is null otherwise. GUI
// thread only.
class QtFeatureManager : public QtTimeLineGenericManager
{
public:
    QtFeatureManager();
    ~QtFeatureManager() override;

    static QtFeatureManager *instance();
    static QtFeatureManager *createInstance();
    static void deleteInstance();
    // The percent flag as stored in the settings (off when absent).
    static bool percentModeSetting();

    // Sets the flag and writes it under "timeline/percents".
    void setPercentMode(bool on);
    // Reads the flag again from the settings.
    void reloadSettings();

    // Targets a feature block (rack type 1); anything else clears the
    // target. True when a block is targeted.
    bool setTargetBlock(CTimeLineBlockArchi *block);
    CTimeLineBlockArchi *targetBlock() const { return m_block; }
    CBlockRackWithFeature *targetRack() const { return m_rack; }
    KVLTime playedFrom() const { return m_playedFrom; }
    KVLTime playedTo() const { return m_playedTo; }

    KVLTime targetDuration() const override;
    // The content duration in milliseconds.
    int targetLengthMsecs() const;
    KVLTime targetLength() const override;
    KVLTime targetCurrentTime() const override;
    KVLTime currentTime() const { return targetCurrentTime(); }
    bool hasTarget() const override { return m_rack != nullptr; }
    bool isTargetPlaying() const override;
    QWidget *targetWidget() const override;
    // The content time t becomes the rack's current time and the scene's
    // cursor moves to the first place inside the block that plays it.
    // Callers outside the engine tick hold the process lock.
    void setTargetCurrentTime(const KVLTime &time) override;
    void setCurrentTime(const KVLTime &time) { setTargetCurrentTime(time); }
    void setTargetDuration(const KVLTime &duration) override;
    void registerWidget(QWidget *widget) override;
    void updateWidget(bool rebuild = false) override;
    QString translate(const QString &text) const override;
    void zoomToFit(bool reset) override;

    // The scene time (ms) at which a block shows content time t (ms):
    // the first repetition of the content inside the block, or the block's
    // start when the content has no usable length.
    static qint64 sceneTimeOf(CTimeLineBlockArchi *block, int contentMsecs, int contentDurationMsecs);

protected:
    void initColors() override;
    void initMetrics() override;
    void initPixmaps() override;

private:
    CTimeLineBlockArchi *m_block = nullptr;
    CBlockRackWithFeature *m_rack = nullptr;
    QtFeatureWidget *m_widget = nullptr;
    KVLTime m_playedFrom;
    KVLTime m_playedTo;
};
