/*
 * Builds a foldable list tile that carries just a translated "No RDM fixture found" text and two
 * style colours.
 */
#include "QtKvlRDMFixtureEmptyWidget.h"

#include "QtKvlWord.h"

QtKvlRDMFixtureEmptyWidget::QtKvlRDMFixtureEmptyWidget(QWidget *parent)
    : QWidgetFoldableListItem(parent)
{
    setObjectName(QStringLiteral("QtKvlRDMFixtureEmptyWidget"));
    fillColor = styleColor(0);
    textColor = styleColor(28);
    setText(QtKvlWord::tr(QStringLiteral("No RDM fixture found")));
    setEnabled(true);
}
