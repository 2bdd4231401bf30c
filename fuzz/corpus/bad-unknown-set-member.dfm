object Form1: TForm1
  Font.Style = [fsBold, fsNoSuchStyle]
end
