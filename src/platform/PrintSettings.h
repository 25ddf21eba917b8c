#pragma once
// The application's one set of print settings, shared by every document and window: each print
// action writes its margins, orientation, scaling and centring here before it prints, and the
// page set-up panel edits the same settings. Paper and printer choices stay until changed.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <memory>

class QPrinter;
class QWidget;

class PrintSettings {
public:
    static PrintSettings &shared();

    // Margins in points (1/72 inch).
    double topMargin() const { return _top; }
    double bottomMargin() const { return _bottom; }
    double leftMargin() const { return _left; }
    double rightMargin() const { return _right; }
    void setTopMargin(double points) { _top = points; }
    void setBottomMargin(double points) { _bottom = points; }
    void setLeftMargin(double points) { _left = points; }
    void setRightMargin(double points) { _right = points; }
    void setMargins(double top, double bottom, double left, double right);

    QPageLayout::Orientation orientation() const { return _orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { _orientation = orientation; }
    // Kept in single precision, as the settings' dictionary stores it.
    float scalingFactor() const { return _scaling; }
    void setScalingFactor(float factor) { _scaling = factor; }
    bool isHorizontallyCentered() const { return _hCentered; }
    bool isVerticallyCentered() const { return _vCentered; }
    void setHorizontallyCentered(bool centered) { _hCentered = centered; }
    void setVerticallyCentered(bool centered) { _vCentered = centered; }
    QPageSize paperSize() const { return _paper; }
    void setPaperSize(const QPageSize &size) { _paper = size; }

    // Paper less margins, in points, for the current orientation.
    QSizeF printableSize() const;
    QPageLayout pageLayout() const;

    // The printer that print panels run on, with these settings written into it.
    QPrinter &printer();
    void applyTo(QPrinter &printer) const;

    // The page set-up panel, modal; true when the user accepted (the settings are then updated).
    bool runPageLayout(QWidget *parent = nullptr);
    // After the print panel: the paper and orientation chosen there are the ones the pages are
    // laid out on, and the paper stays for later prints.
    void takePanelChoices(const QPrinter &printer);

    // Back to the settings of a fresh launch (tests).
    void reset();

    PrintSettings(const PrintSettings &) = delete;
    PrintSettings &operator=(const PrintSettings &) = delete;
    ~PrintSettings();

private:
    PrintSettings();
    double _top = 72;
    double _bottom = 72;
    double _left = 72;
    double _right = 72;
    QPageLayout::Orientation _orientation = QPageLayout::Portrait;
    float _scaling = 1.0f;
    bool _hCentered = true;
    bool _vCentered = true;
    QPageSize _paper{QPageSize::A4};
    std::unique_ptr<QPrinter> _printer;
};
