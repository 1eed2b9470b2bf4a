#pragma once

#include <QString>

class CSATouchDevice;
class CTouchControl;
class QObject;
class QtKvlCustomTabWidget;

// What the controller's page canvas and its control widgets ask of the
// touch designer that shows them: the touch device designed, the page tab
// strip, and the object whose refresh every command of the designer
// reaches. The designer view registers itself as the current one.
class ITouchDesigner
{
public:
    virtual ~ITouchDesigner();

    virtual CSATouchDevice *touchDevice() const = 0;
    virtual QtKvlCustomTabWidget *pageTabWidget() const = 0;
    virtual QObject *designerView() = 0;

    // The designer of the process, or null while there is none.
    static ITouchDesigner *current();
    static void setCurrent(ITouchDesigner *designer);
    // The current designer's touch device, or null.
    static CSATouchDevice *currentDevice();
    // The theme of that device, -1 without one.
    static int currentTheme();
    // The control's name, or the text the device gives a control without one.
    static QString deviceCaption(const CTouchControl *control);
};
