// Where the round's writing stands: each label at its own place while that is clear, otherwise
// at the nearest clear place, so that no total or message covers a card, a chip, another label
// or the insurance box, whatever the round and whatever the scale. After a split each hand's
// total follows its own cards, and the total of the hand in play is marked.
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "table/TableWindow.h"
#include "widgets/ClickableImage.h"
#include "widgets/TwipSurface.h"

namespace bj {

namespace {

// Room left between a total and the card it belongs to.
constexpr int kGapTwips = 60;
// The hand in play: dark writing on a yellow ground, where the other writing is white on green.
const QColor kInPlayGround(255, 255, 0);

bool Crosses(const QRect& r, const std::vector<QRect>& taken) {
  return std::any_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(r); });
}

// The clear place for a `size` box nearest to `wanted`, inside `area`; `wanted` when it is clear.
QPoint NearestClear(QPoint wanted, QSize size, const QRect& area, const std::vector<QRect>& taken,
                    int step) {
  if (!Crosses(QRect(wanted, size), taken) && area.contains(QRect(wanted, size))) return wanted;
  const int maxX = area.right() + 1 - size.width();
  const int maxY = area.bottom() + 1 - size.height();
  QPoint best = wanted;
  long long bestDistance = -1;
  for (int y = area.top(); y <= maxY; y += step) {
    for (int x = area.left(); x <= maxX; x += step) {
      const long long dx = x - wanted.x();
      const long long dy = y - wanted.y();
      const long long d = dx * dx + dy * dy;
      if (bestDistance >= 0 && d >= bestDistance) continue;
      if (Crosses(QRect(QPoint(x, y), size), taken)) continue;
      best = QPoint(x, y);
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

bool TableWindow::Present(const QLabel* label) const {
  // A blinking message counts in either phase of its blink.
  if (label->text().isEmpty()) return false;
  if (label == c_.lblPlayer_msg && c_.TimerP->isActive()) return true;
  if (label == c_.lblDealer_Msg && c_.TimerD->isActive()) return true;
  return label->isVisibleTo(table_);
}

std::vector<QLabel*> TableWindow::RoundLabels() const {
  return {c_.lblWon_Total,   c_.lblDealer_Tot, c_.lblDealer_Msg, c_.lblPlayer_Tot,
          c_.lblSplit_Right, c_.lblSplit_Left, c_.lblPlayer_msg, c_.lblNote};
}

QPoint TableWindow::WantedPlace(const QLabel* label) const {
  TwipSurface& s = *surface_;
  const auto hand = [&](int h) {
    // Beside the hand's first card, on the side away from the other hand, at its top.
    const TwipPoint first = h == 1 ? kPlayerPlace1 : kPlayerPlace2;
    if (h == 1) return s.ToPx(first.left + kCardWidth + kGapTwips, first.top);
    const QPoint at = s.ToPx(first.left - kGapTwips, first.top);
    return QPoint(at.x() - label->width(), at.y());
  };
  if (label == c_.lblSplit_Right) return hand(1);
  if (label == c_.lblSplit_Left) return hand(2);
  if (label == c_.lblNote) return s.ToPx(kNotePlace.left, kNotePlace.top);
  if (label == c_.lblWon_Total) {
    const int designed = s.ToPx(kWonPlace.left, kWonPlace.top).x();
    return QPoint(std::min(designed, s.Area().right() - 1 - label->width()),
                  s.ToPx(kWonPlace.left, kWonPlace.top).y());
  }
  const TwipPoint designed = label == c_.lblPlayer_Tot   ? kPlayerTotalPlace
                             : label == c_.lblDealer_Tot ? kDealerTotalPlace
                             : label == c_.lblPlayer_msg ? kPlayerMsgPlace
                                                         : kDealerMsgPlace;
  return s.ToPx(designed.left, designed.top);
}

void TableWindow::ArrangeLabels() {
  MarkHandInPlay();
  const std::vector<QLabel*> labels = RoundLabels();
  std::vector<QRect> taken;
  for (QWidget* w : table_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (std::find(labels.begin(), labels.end(), w) != labels.end()) continue;
    // The blank box behind the advice values is part of the panel; the pointers blink.
    const bool blinking = (w == c_.imgPoint2 && c_.TimerShuf->isActive()) ||
                          (w == c_.imgPoint04 && c_.TimerBet->isActive()) ||
                          (w == c_.imgPoint02 && c_.TimerIns->isActive());
    if (w->isVisibleTo(table_) || blinking) taken.push_back(w->geometry());
  }
  const QRect area = surface_->Area();
  const int step = std::max(2, surface_->LengthPx(kGapTwips));
  for (QLabel* label : labels) {
    if (!Present(label)) continue;
    label->adjustSize();
    const QPoint at = NearestClear(WantedPlace(label), label->size(), area, taken, step);
    if (at != label->pos()) surface_->PlacePx(label, at);
    taken.push_back(QRect(at, label->size()));
  }
}

void TableWindow::MarkHandInPlay() {
  for (QLabel* l : {c_.lblSplit_Right, c_.lblSplit_Left}) {
    const bool inPlay = handInPlay_ == (l == c_.lblSplit_Right ? 1 : 2);
    if (l->property("handInPlay").toBool() == inPlay) continue;
    l->setProperty("handInPlay", inPlay);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, inPlay ? Qt::black : Qt::white);
    pal.setColor(QPalette::Window, kInPlayGround);
    l->setPalette(pal);
    l->setAutoFillBackground(inPlay);
    l->setMargin(inPlay ? 1 : 0);
    l->adjustSize();
  }
}

}  // namespace bj
