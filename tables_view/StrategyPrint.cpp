#include "tables_view/StrategyPrint.h"

#include <QMainWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "widgets/MessageBox.h"

namespace bj {

namespace {

// Three device pixels per logical pixel keep text and lines sharp on a 300 dpi page.
constexpr qreal kPrintScale = 3.0;

const QWidget& ClientArea(const QWidget& window) {
  const auto* main = qobject_cast<const QMainWindow*>(&window);
  if (main && main->centralWidget()) return *main->centralWidget();
  return window;
}

}  // namespace

QImage StrategyImage(const QWidget& window, qreal scale) {
  // Rendering reads the widget; only Qt's signature wants it mutable.
  auto& source = const_cast<QWidget&>(ClientArea(window));
  const QSize logical = source.size();
  QImage image((QSizeF(logical) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  source.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return image;
}

bool PrintStrategyImage(QPrinter& printer, const QWidget& window) {
  const QImage image = StrategyImage(window, kPrintScale);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
  const QSize logical = (QSizeF(image.size()) / kPrintScale).toSize();
  const QSize fitted = logical.scaled(page, Qt::KeepAspectRatio);
  // Centred across the page, from the top.
  const QRect target((page.width() - fitted.width()) / 2, 0, fitted.width(), fitted.height());
  painter.drawImage(target, image);
  return painter.end();
}

void AskAndPrintStrategy(QWidget& window) {
  const MsgAnswer answer = MessageBoxes::Ask(
      &window,
      QStringLiteral("If you don't have a color printer, the green won't show.  Do you want to "
                     "continue?"),
      QStringLiteral("Printing Color"), MsgButtons::OkCancel, MsgIcon::Question);
  if (answer != MsgAnswer::Ok) return;

  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(window.windowTitle());
  // The screen is wider than tall: so is the page, unless the player turns it.
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, &window);
  dialog.setObjectName(QStringLiteral("dlgPrint"));
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintStrategyImage(printer, window)) {
    MessageBoxes::Ask(&window,
                      QStringLiteral("The strategy tables could not be printed: the printer "
                                     "or file chosen cannot be written to."),
                      QStringLiteral("Printing Color"), MsgButtons::Ok, MsgIcon::Warning);
  }
}

}  // namespace bj
