// The style option a vertical scroll bar is drawn with, for tests that find
// its thumb and groove where the style puts them.
#pragma once

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

inline QStyleOptionSlider ScrollBarOption(const QScrollBar* pBar) {
  QStyleOptionSlider opt;
  opt.initFrom(pBar);
  opt.orientation = Qt::Vertical;
  opt.minimum = pBar->minimum();
  opt.maximum = pBar->maximum();
  opt.sliderPosition = pBar->sliderPosition();
  opt.sliderValue = pBar->value();
  opt.singleStep = pBar->singleStep();
  opt.pageStep = pBar->pageStep();
  opt.subControls = QStyle::SC_All;
  return opt;
}
