#pragma once

#include "QtCustomScrollBar.h"

// The bar at the top of every timeline canvas: the visible time window
// inside the target's whole duration, with zoom grips at both ends, the
// rounded style and the manager's navigation grip size (metric 39).
class QtTimeLineNavBar : public QtCustomScrollBar
{
public:
    explicit QtTimeLineNavBar(QtTimeLineGenericManager *manager);
    ~QtTimeLineNavBar() override;
};
