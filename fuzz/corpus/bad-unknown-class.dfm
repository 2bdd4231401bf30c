object Form1: TForm1
  object Thing1: TNoSuchClass
    Left = 1
  end
end
