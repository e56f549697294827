// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/labelbutton.h"

#include "widgets/colors.h"
#include "widgets/commandlabel.h"
#include "widgets/fonts.h"
#include "widgets/shapewidget.h"
#include "widgets/widgetcolors.h"

LabelButton addLabelButton(QWidget *parent, const char *faceName, const char *labelName, TwipsRect faceRect,
                           Twips labelWidth, const QColor &fill, const QColor &highlight, const QColor &border)
{
    auto *face = new ShapeWidget(ShapeWidget::Kind::RoundedRectangle, parent);
    face->setObjectName(QString::fromLatin1(faceName));
    face->setGeometryTwips(faceRect);
    face->setFillColor(fill);
    face->setBorder(border, 2);

    auto *label = new CommandLabel(CommandLabel::Kind::Button, parent);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setGeometry(TwipsRect{faceRect.left, faceRect.top, labelWidth, faceRect.height}.toPixels());
    label->setFont(Fonts::font(QStringLiteral("Arial"), 12, Fonts::Bold));
    label->setAlignment(Qt::AlignCenter);
    setTextColor(label, Colors::kYellow);
    label->setText(QStringLiteral("Label4"));
    // The focus outline follows the face's rounded border, just inside it.
    const int inset = 3;
    label->setFocusFrame(QRect(QPoint(0, 0), face->size()).adjusted(inset, inset, -inset, -inset),
                         qMax(0.0, qMin(face->width(), face->height()) / 4.0 - inset));
    QObject::connect(label, &HoverLabel::mouseMoved, face, [face, highlight] { face->setFillColor(highlight); });
    return {face, label};
}
