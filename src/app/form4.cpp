#include "app/form4.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/form1.h"

namespace app {

TForm4::TForm4(TForm1* mainWindow)
    : QDialog(mainWindow),
      mainWindow_(mainWindow),
      checkBoxOverWrite_(new QCheckBox(QStringLiteral("Overwrite Existing File With The Same Name"))),
      checkBoxShutDown_(new QCheckBox(QStringLiteral("Shut Down Computer After All Conversion Jobs Are Done "))),
      spinEdit1_(new QSpinBox(this))
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Additional Options"));
    setFont(mainWindow->font());
    checkBoxOverWrite_->setObjectName(QStringLiteral("CheckBoxOverWrite"));
    checkBoxShutDown_->setObjectName(QStringLiteral("CheckBoxShutDown"));

    auto* group = new QGroupBox(QStringLiteral(" Additional Options "), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(checkBoxOverWrite_);
    groupLayout->addWidget(checkBoxShutDown_);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("Button1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(done, 0, Qt::AlignRight);

    // The drop-down length is set from the settings file only, so its field stays out of sight.
    spinEdit1_->setObjectName(QStringLiteral("SpinEdit1"));
    spinEdit1_->setRange(26, 47);
    spinEdit1_->setValue(27);
    spinEdit1_->hide();

    connect(checkBoxShutDown_, &QCheckBox::toggled, this, &TForm4::CheckBoxShutDownClick);
    connect(spinEdit1_, &QSpinBox::valueChanged, this, &TForm4::SpinEdit1Change);
    connect(done, &QPushButton::clicked, this, &TForm4::Button1Click);
    FormCreate();
}

void TForm4::FormCreate()
{
    mainWindow_->AttachOptionsWindow(this);
    mainWindow_->LoadSettings();
}

void TForm4::CheckBoxShutDownClick()
{
    // Filled in by the options feature (shutdown confirmation).
}

void TForm4::SpinEdit1Change()
{
    // Filled in by the options feature (drop-down length).
}

void TForm4::Button1Click()
{
    // Filled in by the options feature.
}

}  // namespace app
