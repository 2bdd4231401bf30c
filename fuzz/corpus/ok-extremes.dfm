object Form1: TForm1
  Left = -32768
  Width = 2147483647
  Tag = -2147483648
  object ZelCredits: TZelCredits
    Width = 5000
    Height = 1
    ZelNumber = 5
    ZelShiftStay = -32768
    ZelMaxGradBands = 32767
    ZelFromSize = 32767
    ZelToSize = -32768
    ZelInterval = 65535
    Font.Height = -1000
    Font.Size = 0
    ZelFromColor = $FFFFFFFF
  end
end
