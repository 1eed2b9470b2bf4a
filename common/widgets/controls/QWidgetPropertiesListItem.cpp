/*
 * Lays out one row as a label part and an editor part, or as an editor part alone, and paints it
 * through the style sheet. The owner calls either setLabelAndEditor or setEditor, once, since each
 * call builds new layouts and adds them to the row. Only the first makes the label and the
 * information button, so setInfo, onInfoButtonClicked and setItemStyle check for what they use.
 * The information text is kept as the button's tool tip and read back from there on a click.
 */
#include "QWidgetPropertiesListItem.h"

#include "QDialogMessage.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

namespace {

int propertiesItemScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

} // namespace

QWidgetPropertiesListItem::QWidgetPropertiesListItem(QWidget *parent, int stretch)
    : QWidget(parent)
    , m_stretch(stretch)
{
    setObjectName(QStringLiteral("StandardSettingItem_Big"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_rowLayout = new QHBoxLayout(this);
    m_rowLayout->setContentsMargins(propertiesItemScaled(8), 0, propertiesItemScaled(8), 0);
    m_rowLayout->setSpacing(0);
}

void QWidgetPropertiesListItem::setLabelAndEditor(const QString &text, QWidget *editor)
{
    m_labelPart = new QHBoxLayout;
    m_labelPart->setContentsMargins(0, 0, 0, 0);
    m_labelPart->setAlignment(Qt::AlignVCenter);
    m_labelPart->setSpacing(propertiesItemScaled(5));

    m_label = new QLabel(text, this);
    m_label->setContentsMargins(0, 0, 0, 0);
    m_label->setMaximumWidth(propertiesItemScaled(150));
    m_label->setToolTip(text);
    m_labelPart->addWidget(m_label, 0);

    m_infoButton = new QImageButton(59, this, false);
    m_infoButton->setCheckable(false);
    m_infoButton->setFixedSize(propertiesItemScaled(12), propertiesItemScaled(12));
    m_infoButton->setIconSize(QSize(propertiesItemScaled(12), propertiesItemScaled(12)));
    m_labelPart->addWidget(m_infoButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Hidden until setInfo() gets a text that is not empty.
    m_infoButton->hide();
    connect(m_infoButton, &QImageButton::clicked, this, &QWidgetPropertiesListItem::onInfoButtonClicked);
    m_labelPart->addStretch(0);

    m_editorPart = new QHBoxLayout;
    m_editorPart->setContentsMargins(0, 0, 0, 0);
    m_editorPart->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    addEditorPart(editor);

    m_rowLayout->addLayout(m_labelPart, 1);
    m_rowLayout->addLayout(m_editorPart, 2);
}

void QWidgetPropertiesListItem::setEditor(QWidget *editor)
{
    m_editorPart = new QHBoxLayout;
    m_editorPart->setContentsMargins(0, 0, 0, 0);
    m_editorPart->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    addEditorPart(editor);
    m_rowLayout->addLayout(m_editorPart, 0);
}

void QWidgetPropertiesListItem::addEditorPart(QWidget *editor)
{
    m_editor = editor;
    // A row may have no editor. A negative stretch counts as 0, because a layout's stretch factors
    // start at 0.
    if (editor)
        m_editorPart->addWidget(editor, qMax(m_stretch, 0));
}

void QWidgetPropertiesListItem::setInfo(const QString &text)
{
    if (!m_infoButton)
        return;
    m_infoButton->setVisible(!text.isEmpty());
    m_infoButton->setToolTip(text);
}

QString QWidgetPropertiesListItem::infoMessage(const QString &info)
{
    QString message = info;
    // A text of two lines, A and B, becomes two blanks and A, an empty line, then two blanks and
    // B. The first indent is added on return because no line break precedes it.
    message.replace(QLatin1Char('\n'), QStringLiteral("\n\n  "));
    return QStringLiteral("  ") + message;
}

void QWidgetPropertiesListItem::onInfoButtonClicked()
{
    if (!m_infoButton)
        return;
    const QString title = QtKvlWord::tr(QStringLiteral("Information")) + QStringLiteral(" - ")
                          + (m_label ? m_label->text() : QString());
    QDialogMessage::information(title, infoMessage(m_infoButton->toolTip()));
}

void QWidgetPropertiesListItem::setItemStyle(int kind)
{
    // A row without a label part indents its editor instead; before either setter has run both are
    // null and no margin is set.
    QHBoxLayout *indented = m_labelPart ? m_labelPart : m_editorPart;
    switch (kind) {
    case 1:
        setObjectName(QStringLiteral("StandardListItem_Big_NoBorder"));
        break;
    case 2:
        setObjectName(QStringLiteral("StandardListItem_Big_NoBorder"));
        if (indented)
            indented->setContentsMargins(propertiesItemScaled(8), 0, 0, 0);
        break;
    // The object name stays as it was; only the indent changes.
    case 3:
        if (indented)
            indented->setContentsMargins(propertiesItemScaled(8), 0, 0, 0);
        break;
    default:
        setObjectName(QStringLiteral("StandardSettingItem_Big"));
        break;
    }
    // The style sheet addresses rows by name.
    style()->unpolish(this);
    style()->polish(this);
}

// A QWidget subclass does not draw its style sheet background or border by itself; drawing
// PE_Widget with an option taken from this widget does it.
void QWidgetPropertiesListItem::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
