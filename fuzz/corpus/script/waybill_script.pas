// The waybill's pricing script: the specification page's line cost and unit
// price, value with VAT, retail columns, remark, quantity, mass and name
// columns, and the sheet totals. Row numbers are those of the users'
// pricing tables.
var
  COST: Currency;    // cost of the current line; kept when no row applies
  StINDS: Currency;  // value with VAT of the current line; likewise kept
  z: Currency;       // sheet sum of StINDS for SumVsSNds
  VsNds: Currency;   // sheet sum of StINDS for Sum6
  VNds: Currency;    // sheet sum of the line VAT amounts
  VNdsS: Currency;   // part of VNds taken out of Sum6

  // The row that priced the current line (0: none) and what it gives:
  // unit price U, quantity Q, the price Cen4_1 shows, and whether the cost
  // is the plain product U x KolF instead of Cost(U, Q).
  Row: Integer;
  U, Q, Shown: Currency;
  ShowsPrice, PlainCost: Boolean;

  // The current line as the pricing reads it: its conditions, quantities,
  // percent factors and base prices.
  WithVat, FromReleasePrice, Kind5, Kind6or41, Group99, Discounted, Truncated: Boolean;
  ByMarkups, ByPortions, VatInPrice: Boolean;
  KolF, KolFLessKolOv, CenRoz: Extended;
  tr, opt, sk, rz, ob, nds, np, us: Extended;
  B, BPriobr: Currency;

// Rounded to hundredths; above 0 from 0.49 of a hundredth up.
function Rounding(value: Extended): Extended;
begin
  if value > 0 then
    Result := Trunc(value * 100 + 0.51) / 100
  else
    Result := Trunc(value * 100 - 0.5) / 100;
end;

// Cut to two decimals through the value's text.
function TruncRounding(value: Extended): Extended;
var
  s: String;
  p: Integer;
begin
  s := FloatToStr(value);
  // In exponent form there are no hundredths to keep: a very large value
  // has no fraction, a very small one cuts to 0.
  if Pos('E', s) > 0 then begin
    if Abs(value) >= 1 then Result := value else Result := 0;
    exit;
  end;
  p := Pos('.', s);
  if p = 0 then p := Pos(',', s);
  if p > 0 then Delete(s, p + 3, Length(s));
  Result := StrToFloat(s);
end;

// Two decimals, a third one only when it is not zero.
function kopeiki(value: Extended): String;
begin
  Result := FormatFloat('#0.00#', value);
end;

// Rounded per portion, then times the portions; without portions (KolPor
// 0) the line is priced as a whole rather than dividing by zero.
function PerPortion(price, KolPor: Extended): Extended;
begin
  if KolPor = 0 then
    Result := Rounding(price)
  else
    Result := Rounding(price / KolPor) * KolPor;
end;

// The price less the VAT it already holds.
function WithoutVatPart(W, NDS: Extended): Extended;
begin
  Result := Rounding(W - Rounding(W * NDS / (100 + NDS)));
end;

// The current line's conditions, quantities and factors, read once per pricing.
procedure ReadLine;
begin
  WithVat := <Pr_ONds> = '1';
  FromReleasePrice := <Pr_SchCenPriobr> = '0';
  Kind5 := <frxDatasetPrStr."IdPrizLog"> = 5;
  Kind6or41 := (<frxDatasetPrStr."IdPrizLog"> = 6) or (<frxDatasetPrStr."IdPrizLog"> = 41);
  Group99 := <frxDatasetPrStr."KodGr"> = 99;
  Discounted := <frxDatasetPrStr."SkidOv"> <> 0;
  Truncated := <frxDatasetPrStr."idcolor"> = 1;
  // a line without a raw material sign is priced by its markups
  ByMarkups := VarIsNull(<frxDatasetPrStr."priznsyria">);
  ByPortions := <frxDatasetPrStr."PrRazl"> = '*';
  VatInPrice := <frxDatasetPrStr."PrLogBKS"> <> 0;
  KolF := <frxDatasetPrStr."KolF">;
  KolFLessKolOv := <frxDatasetPrStr."KolF"> - <frxDatasetPrStr."KolOv">;
  CenRoz := <frxDatasetPrStr."CenRoz">;
  tr := 1 + <frxDatasetPrStr."NalTr"> / 100;
  opt := 1 + <frxDatasetPrStr."NacOpt"> / 100;
  sk := 1 - <frxDatasetPrStr."SkidPokup"> / 100;
  rz := 1 + <frxDatasetPrStr."NacRozn"> / 100;
  ob := 1 + <frxDatasetPrStr."NacObpit"> / 100;
  nds := 1 + <frxDatasetPrStr."NDS"> / 100;
  np := 1 + <frxDatasetPrStr."NalProd"> / 100;
  us := 1 + <frxDatasetPrStr."Usl"> / 100;
  B := Rounding(<frxDatasetPrStr."CenO"> * (1 + <frxDatasetPrStr."NacPosr"> / 100) *
    (1 + <frxDatasetPrStr."NalTrPost"> / 100));
  BPriobr := Rounding(<frxDatasetPrStr."CenPriobr"> * (1 + <frxDatasetPrStr."NacPosr"> / 100) *
    (1 + <frxDatasetPrStr."NalTrPost"> / 100));
end;

// The row's unit price and quantity; Cen4_1 shows the unit price.
procedure Priced(RowNumber: Integer; UnitPrice, Quantity: Extended);
begin
  Row := RowNumber;
  U := UnitPrice;
  Q := Quantity;
  Shown := UnitPrice;
  ShowsPrice := True;
  PlainCost := False;
end;

procedure ShowPrice(price: Extended);
begin
  Shown := price;
end;

// Usl = 0 and CenPriobr = 0.
procedure PriceFromReleasePrice;
begin
  if WithVat then begin
    if Kind5 and not Group99 then begin
      if Discounted then begin
        if not Truncated then Priced(1, Rounding(B * tr * opt * sk), KolFLessKolOv)
        else Priced(2, Rounding(TruncRounding(B * tr * opt) * sk), KolFLessKolOv);
      end else begin
        if not Truncated then Priced(3, Rounding(B * tr * opt * sk), KolF)
        else Priced(4, Rounding(TruncRounding(B * tr * opt) * sk), KolF);
      end;
    end else if Kind5 then
      Priced(5, Rounding(B * tr * opt * sk), KolF)
    else begin
      // any other kind: the cost is priced, the price shown only for 6 and 41
      if not Group99 and not Truncated then begin
        Priced(6, Rounding(B * sk * opt * tr), KolF);
        ShowPrice(Rounding(B * sk * opt));
      end else if not Group99 then begin
        Priced(7, TruncRounding(B * sk * opt * tr), KolF);
        ShowPrice(TruncRounding(B * sk * opt));
      end else begin
        Priced(8, Rounding(B * sk * tr), KolF);
        ShowPrice(Rounding(B * sk));
      end;
      ShowsPrice := Kind6or41;
    end;
  end else if ByMarkups then begin
    if not ByPortions then begin
      if Kind5 then Priced(9, Rounding(B * tr * rz * ob * nds * np), KolF)
      else if Kind6or41 then Priced(10, Rounding(B * ob * np), KolF);
    end else if Kind5 then begin
      if not Group99 then Priced(11, PerPortion(B * tr * rz * ob * nds * np, <frxDatasetPrStr."KolPor">), KolF)
      else Priced(12, Rounding(B * tr * rz * ob * nds * np), KolF);
    end else if Kind6or41 then begin
      if not Group99 then Priced(13, PerPortion(B * ob * np, <frxDatasetPrStr."KolPor">), KolF)
      else Priced(14, Rounding(B * ob * np), KolF);
    end;
  end else begin
    if Discounted then Priced(15, CenRoz, KolFLessKolOv)
    else Priced(16, CenRoz, KolF);
  end;
end;

// Usl = 0 and CenPriobr not 0.
procedure PriceWithAcquisitionPrice;
begin
  if FromReleasePrice then begin
    if WithVat then begin
      if not Group99 and not VatInPrice then begin
        if not Truncated then Priced(17, Rounding(B * tr * opt * sk), KolF)
        else Priced(18, TruncRounding(B * tr * opt * sk), KolF);
      end else if not Group99 then begin
        Priced(19, WithoutVatPart(Rounding(B * tr * opt * sk), <frxDatasetPrStr."NDS">), KolF);
        PlainCost := True;
      end else begin
        Priced(20, B, KolF);
        ShowPrice(Rounding(B * tr * opt * sk));
      end;
    end else if Discounted then Priced(21, CenRoz, KolFLessKolOv)
    else Priced(22, CenRoz, KolF);
  end else begin
    if WithVat then begin
      if not Group99 and not VatInPrice then begin
        // KolF - KolOv whatever SkidOv is
        if not Truncated then Priced(23, Rounding(BPriobr * tr * opt * sk), KolFLessKolOv)
        else Priced(24, TruncRounding(BPriobr * tr * opt * sk), KolFLessKolOv);
      end else if not Group99 then begin
        Priced(25, WithoutVatPart(Rounding(BPriobr * tr * opt * sk), <frxDatasetPrStr."NDS">), KolF);
        PlainCost := True;
        if Truncated then ShowPrice(TruncRounding(BPriobr * tr * opt * sk))
        else ShowPrice(Rounding(BPriobr * tr * opt * sk));
      end else begin
        Priced(26, BPriobr, KolF);
        ShowPrice(Rounding(BPriobr * tr * opt * sk));
      end;
    end else if Discounted then Priced(27, CenRoz, KolFLessKolOv)
    else Priced(28, CenRoz, KolF);
  end;
end;

// Usl not 0 and CenPriobr = 0: us in place of np.
procedure PriceServicesFromReleasePrice;
begin
  if WithVat then begin
    if Kind5 then begin
      Priced(29, Rounding(B * tr * opt * sk), KolF);
      if Group99 then ShowPrice(B * tr * opt * sk);
    end else if Kind6or41 and not Group99 then begin
      Priced(30, Rounding(B * sk) * opt, KolF);
      ShowPrice(Rounding(B * sk * opt));
    end else if Kind6or41 then begin
      Priced(31, Rounding(B * sk), KolF);
      ShowPrice(B * sk);
    end;
  end else if ByMarkups then begin
    if not ByPortions then begin
      if Kind5 then Priced(32, Rounding(B * tr * rz * ob * nds * us), KolF)
      else if Kind6or41 then begin
        Priced(33, Rounding(B * ob * us), KolF);
        if not Group99 then ShowPrice(Rounding(B * ob * us / 10) * 10);
      end;
    end else if Kind5 then begin
      if not Group99 then Priced(34, PerPortion(B * tr * rz * ob * nds * us, <frxDatasetPrStr."KolPor">), KolF)
      else Priced(35, Rounding(B * tr * rz * ob * nds * us), KolF);
    end else if Kind6or41 then begin
      if not Group99 then Priced(36, PerPortion(B * ob * us, <frxDatasetPrStr."KolPor">), KolF)
      else Priced(37, Rounding(B * ob * us), KolF);
    end;
  end else
    Priced(38, CenRoz, KolF);
end;

// Usl not 0 and CenPriobr not 0.
procedure PriceServicesWithAcquisitionPrice;
begin
  if FromReleasePrice then begin
    if WithVat then Priced(39, Rounding(B * tr * opt * sk), KolF)
    else Priced(40, CenRoz, KolF);
  end else if WithVat then begin
    Priced(41, Rounding(BPriobr * tr * opt * sk), KolF);
    if not Group99 then ShowPrice(Rounding(BPriobr * tr * opt * sk * 100) / 100);
  end else
    Priced(42, CenRoz, KolF);
end;

// Finds the row that prices the current line; Row stays 0 when none does.
procedure PriceLine;
begin
  Row := 0;
  ReadLine;
  if <frxDatasetPrStr."Usl"> = 0 then begin
    if <frxDatasetPrStr."CenPriobr"> = 0 then PriceFromReleasePrice
    else PriceWithAcquisitionPrice;
  end else begin
    if <frxDatasetPrStr."CenPriobr"> = 0 then PriceServicesFromReleasePrice
    else PriceServicesWithAcquisitionPrice;
  end;
end;

procedure Memo6_2OnBeforePrint;
begin
  PriceLine;
  if Row > 0 then begin
    if PlainCost then COST := U * KolF
    else COST := Rounding(Trunc(10000 * U * Q) / 10000);
  end;
  Memo6_2.Text := kopeiki(COST);
end;

procedure Cen4_1OnBeforePrint;
begin
  PriceLine;
  if (Row > 0) and ShowsPrice then Cen4_1.Text := kopeiki(Shown);
end;

procedure Memo94OnBeforePrint;
var
  LineVat: Currency;
begin
  LineVat := Memo93.Value;
  if <Pr_ONds> = '1' then begin
    if <frxDatasetPrStr."IdPrizLog"> = 5 then StINDS := COST + LineVat
    else if (<frxDatasetPrStr."IdPrizLog"> = 6) or (<frxDatasetPrStr."IdPrizLog"> = 41) then begin
      if <frxDatasetPrStr."PrLogBKS"> = 1 then StINDS := COST + LineVat
      else StINDS := COST;
    end;
  end else
    StINDS := COST;
  Memo94.Text := kopeiki(StINDS);
end;

procedure Memo94OnAfterPrint;
begin
  z := z + StINDS;
  VsNds := VsNds + StINDS;
end;

procedure Memo93OnAfterPrint;
var
  LineVat: Currency;
begin
  if Trim(Memo93.Text) = '' then exit;
  LineVat := Memo93.Value;
  VNds := VNds + LineVat;
  if ((<frxDatasetPrStr."NDS"> - Int(<frxDatasetPrStr."NDS">) = 0) and (<frxDatasetPrStr."IdPrizLog"> = 5)) or
     (<frxDatasetPrStr."PrLogBKS"> = 1) then
    VNdsS := VNdsS + LineVat;
end;

procedure SumSumNDSOnBeforePrint;
begin
  SumSumNDS.Text := kopeiki(VNds + <frxDatasetPrCap."SumNdsBonus">);
end;

procedure SumSumNDSOnAfterPrint;
begin
  VNds := 0;
end;

procedure SumVsSNdsOnBeforePrint;
begin
  SumVsSNds.Text := kopeiki(z + <frxDatasetPrCap."SumBns">);
end;

procedure SumVsSNdsOnAfterPrint;
begin
  z := 0;
end;

procedure Sum6OnBeforePrint;
begin
  if <Pr_ONds> = '0' then
    Sum6.Text := kopeiki(VsNds + <frxDatasetPrCap."SumBns">)
  else
    Sum6.Text := kopeiki((VsNds - VNdsS) + <frxDatasetPrCap."SumBns">);
end;

procedure Sum6OnAfterPrint;
begin
  VsNds := 0;
  VNdsS := 0;
end;

// Retail columns show when VAT is charged on top and retail prices are asked for.
function ShowsRetail: Boolean;
begin
  Result := (<Pr_ONds> = '1') and (<Pr_CenRoz> = '1');
end;

procedure Memo6_4OnBeforePrint;
begin
  if ShowsRetail then Memo6_4.Text := FloatToStr(Rounding(<frxDatasetPrStr."CenRoz"> * <frxDatasetPrStr."KolF">))
  else Memo6_4.Text := '';
end;

procedure Cen4_2OnBeforePrint;
begin
  if ShowsRetail then Cen4_2.Text := kopeiki(<frxDatasetPrStr."CenRoz">)
  else Cen4_2.Text := '';
end;

// Trade margin per unit: the retail price less what the goods cost.
function TradeMargin: Extended;
var
  P: Extended;
begin
  Result := 0;
  if (<frxDatasetPrStr."Usl"> = 0) and (<frxDatasetPrStr."NalProd"> = 0) then exit;
  if <frxDatasetPrStr."CenPriobr"> <> 0 then begin
    Result := <frxDatasetPrStr."CenRoz"> - <frxDatasetPrStr."CenPriobr">;
    exit;
  end;
  P := <frxDatasetPrStr."CenO"> * (1 + <frxDatasetPrStr."NalTr"> / 100) * (1 + <frxDatasetPrStr."NacRozn"> / 100) *
    (1 + <frxDatasetPrStr."NacObpit"> / 100);
  if <frxDatasetPrStr."NDS"> - Int(<frxDatasetPrStr."NDS">) = 0 then P := P * (1 + <frxDatasetPrStr."NDS"> / 100);
  Result := <frxDatasetPrStr."CenRoz"> - P;
end;

procedure Memo336OnBeforePrint;
begin
  if <Pr_CenRoz> = '0' then Memo336.Text := ''
  else Memo336.Text := FloatToStr(Round(TradeMargin));
end;

procedure SumNalTrOnBeforePrint;
begin
  if <Pr_CenRoz> = '0' then SumNalTr.Text := ''
  else SumNalTr.Text := FloatToStr(Round(TradeMargin * <frxDatasetPrStr."KolF">));
end;

// Goods name, packing size (not for goods sold by weight) and the discount line.
procedure Memo59OnBeforePrint;
var
  s, EdIz: String;
begin
  s := <frxDatasetPrStr."NameVidTov"> + ' ';
  EdIz := <frxDatasetPrStr."EdIz">;
  if (<frxDatasetPrStr."Fasov"> <> 0) and (EdIz <> 'кг') and (EdIz <> 'т') and (EdIz <> 'ц') then
    s := s + FloatToStr(<frxDatasetPrStr."Fasov">);
  if <frxDatasetPrStr."SkidOv"> <> 0 then s := s + #13 + ' Скидка ' + FloatToStr(<frxDatasetPrStr."SkidOv">) + '%';
  Memo59.Text := s;
end;

procedure Memo89OnBeforePrint;
begin
  if <frxDatasetPrStr."KolOv"> <> 0 then
    Memo89.Text := FloatToStr(<frxDatasetPrStr."KolF"> - <frxDatasetPrStr."KolOv">)
  else
    Memo89.Text := FloatToStr(<frxDatasetPrStr."KolF">);
end;

procedure Memo33OnBeforePrint;
begin
  if <frxDatasetPrStr."KolKzp"> <> 0 then Memo33.Text := FloatToStr(<frxDatasetPrStr."KolKzp">);
  if <frxDatasetPrStr."KolOv"> <> 0 then Memo33.Text := FloatToStr(<frxDatasetPrStr."KolOv">);
end;

procedure Memo34OnBeforePrint;
begin
  if (<frxDatasetPrStr."SkidOv"> <> 0) or (<frxDatasetPrStr."KolOv"> <> 0) then
    Memo34.Text := 'физ. вес' + #13 + FloatToStr(<frxDatasetPrStr."KolZ">)
  else
    Memo34.Text := '';
end;

// Mass of the line; a mass of 0 prints as nothing.
procedure Memo100OnBeforePrint;
var
  s: String;
begin
  s := '';
  if <frxDatasetPrStr."KolZ"> = 0 then begin
    if <frxDatasetPrStr."Ves"> <> 0 then s := FloatToStr(<frxDatasetPrStr."Ves"> * <frxDatasetPrStr."KolF">);
  end else
    s := FloatToStr(<frxDatasetPrStr."Ves"> * <frxDatasetPrStr."KolZ">);
  if s = '0' then s := '';
  Memo100.Text := s;
end;

// The remark: base price, every rate that took part, then the markup
// percents worked out from the release price.
procedure Prim1OnBeforePrint;
var
  s: String;
  posr, trPost, NadbOpt, NadbTorg: Extended;
begin
  s := '';
  if <Pr_SchCenPriobr> = '0' then begin
    if <Pr_ProcTr> = '1' then begin
      s := s + kopeiki(<frxDatasetPrStr."CenO">) + '-отп.цена пр.';
      if <frxDatasetPrStr."NalTr"> <> 0 then s := s + FloatToStr(<frxDatasetPrStr."NalTr">) + '%-тр.расх.';
    end else
      s := s + kopeiki(Rounding(<frxDatasetPrStr."CenO"> * (1 + <frxDatasetPrStr."NalTr"> / 100))) + '-отп.цена пр.';
  end else begin
    if <Pr_ProcTr> = '1' then begin
      s := s + kopeiki(<frxDatasetPrStr."CenPriobr">) + '-о.-отп.цена';
      // no percent sign here
      if <frxDatasetPrStr."NalTr"> <> 0 then s := s + FloatToStr(<frxDatasetPrStr."NalTr">) + '-тр.расх.';
    end else
      s := s + kopeiki(Round(<frxDatasetPrStr."CenPriobr"> * (1 + <frxDatasetPrStr."NalTr"> / 100) * 100) / 100) + '-о.-отп.цена';
    if <Pr_CenOpt> = '1' then s := s + kopeiki(<frxDatasetPrStr."CenO">) + '-цен.закуп.';
  end;
  if <frxDatasetPrStr."NacOpt"> <> 0 then s := s + FloatToStr(<frxDatasetPrStr."NacOpt">) + '%-опт.нац.';
  if <frxDatasetPrStr."SkidPokup"> <> 0 then s := s + FloatToStr(<frxDatasetPrStr."SkidPokup">) + '%-скид.покуп.';
  if (<frxDatasetPrStr."NacRozn"> <> 0) and (<Pr_CenRoz> = '1') then
    s := s + FloatToStr(<frxDatasetPrStr."NacRozn">) + '%-розн.надб.';
  if <frxDatasetPrStr."NacObpit"> <> 0 then s := s + FloatToStr(<frxDatasetPrStr."NacObpit">) + '%-общеп.нац.';
  if <frxDatasetPrStr."NacPosr"> <> 0 then s := s + FloatToStr(<frxDatasetPrStr."NacPosr">) + '%-надб.посред.';
  if <frxDatasetPrStr."NalTrPost"> <> 0 then
    s := s + FloatToStr(<frxDatasetPrStr."NalTrPost">) + '%-тр.расх.пост.';
  if <frxDatasetPrStr."CenO"> <> 0 then begin
    posr := 1 + <frxDatasetPrStr."NacPosr"> / 100;
    trPost := 1 + <frxDatasetPrStr."NalTrPost"> / 100;
    NadbOpt := Rounding((<frxDatasetPrStr."CenO"> * posr * trPost / <frxDatasetPrStr."CenO"> - 1) * 100);
    if <Pr_CenRoz> = '1' then begin
      NadbTorg := Rounding((<frxDatasetPrStr."CenO"> * posr * trPost * (1 + <frxDatasetPrStr."NacRozn"> / 100) /
        <frxDatasetPrStr."CenO"> - 1) * 100);
      if NadbTorg <> 0 then s := s + FloatToStr(NadbTorg) + '%-торг.надб.';
      if NadbOpt <> 0 then s := s + '(в т.ч. ' + FloatToStr(NadbOpt) + '% опт.надб.)';
    end else if NadbOpt <> 0 then
      s := s + FloatToStr(NadbOpt) + '%-опт.надб.';
  end;
  Prim1.Text := s;
end;
