#pragma once
// The edit form's combo boxes: those over the shared reference lists (places, sites, wrecks, equipment...)
// and those over the fixed pick lists of the tanks and the decompression software.

#include <QString>
#include <QStringList>

class QComboBox;
class QMainWindow;
class ComboBox;
class ReferenceList;

class CarnetCombos {
public:
    CarnetCombos();

    // Once the edit window is loaded: each combo box gets its items and its end of editing.
    void setupComboBoxes(QMainWindow *editWindow);
    int numberOfItemsInComboBox(const QComboBox *box) const;
    QString comboBoxObjectValueForItemAtIndex(const QComboBox *box, int index) const;

private:
    // The fixed pick lists of the tank and decompression combo boxes; tank 1 and tank 2 share theirs.
    const QStringList *pickListFor(const QString &objectName) const;
    static ReferenceList *referenceListFor(const QString &objectName);
    void endEditingReferenceCombo(ComboBox &box, ReferenceList &list);
    void endEditingNamed(QMainWindow *editWindow, const QString &objectName);

    QStringList _plgVolumeBloc;
    QStringList _plgPressionBloc;
    QStringList _plgDecoSoftName;
    QStringList _plgDecoAlgoType;
};
