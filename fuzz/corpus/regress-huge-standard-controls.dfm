object Form1: TForm1
  Width = 32767
  Height = 32767
  object Big1: TButton
    Width = 32767
    Height = 32767
    Caption = 'TButton'
  end
  object Big2: TCheckBox
    Width = 32767
    Height = 32767
    Caption = 'TCheckBox'
  end
  object Big3: TComboBox
    Width = 32767
    Height = 32767
  end
  object Big4: TGroupBox
    Width = 32767
    Height = 32767
    Caption = 'TGroupBox'
  end
  object Big5: TMemo
    Width = 32767
    Height = 32767
  end
  object Big6: TRadioGroup
    Width = 32767
    Height = 32767
    Items.Strings = (
      'One'
      'Two')
    ItemIndex = 0
  end
  object Big7: TSpinEdit
    Width = 32767
    Height = 32767
  end
  object Big8: TTabbedNotebook
    Width = 32767
    Height = 32767
    object TTabPage
      Caption = 'Page'
    end
  end
end
