# Small interpopulation factorial trials for the reports of models 87, 90
# and 89, and their REML fits by lme4 (the independent package whose numbers
# the tests keep as constants). Run from this folder:
#   Rscript gerar.R
# It rewrites modelo87.txt, modelo90.txt and modelo89.txt and prints the
# variance components, the block solutions and the BLUPs of every level.
suppressPackageStartupMessages(library(lme4))
options(digits = 12)
ctrl <- lmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), calc.derivs = FALSE)

escrever <- function(d, arquivo, colunas) {
  cab <- paste(c("Individuo", colunas, "Arvore", "Valor"), collapse = " ")
  linhas <- apply(d, 1, function(r) paste(r, collapse = " "))
  writeLines(c(cab, linhas), arquivo)
}
mostrar <- function(nome, fit) {
  cat("==", nome, "\n")
  vc <- as.data.frame(VarCorr(fit))
  print(vc[, c("grp", "vcov")], row.names = FALSE)
  cat("fixef\n"); print(fixef(fit))
  re <- ranef(fit)
  for (g in names(re)) { cat("ranef", g, "\n"); print(re[[g]]) }
}

# Model 87: 5 males x 4 females, 3 blocks, 2 plants of each cross per block.
set.seed(87)
M <- 5; F <- 4; B <- 3; K <- 2
am <- rnorm(M, 0, 1.0); af <- rnorm(F, 0, 0.8); q <- matrix(rnorm(M * F, 0, 0.6), M, F); b <- rnorm(B, 0, 1)
d <- NULL; i <- 0
for (bb in 1:B) for (m in 1:M) for (f in 1:F) for (k in 1:K) {
  i <- i + 1
  y <- round(20 + b[bb] + am[m] + af[f] + q[m, f] + rnorm(1, 0, 1), 2)
  d <- rbind(d, data.frame(ind = paste0("I", i), macho = paste0("M", m), bloco = paste0("B", bb),
                           femea = paste0("F", f), cruz = paste0("M", m, "F", f), arvore = k, y = y))
}
escrever(d[, c("ind", "macho", "bloco", "femea", "cruz", "arvore", "y")], "modelo87.txt",
         c("Macho", "Bloco", "Femea", "Cruzamento"))
fit87 <- lmer(y ~ 0 + bloco + (1 | macho) + (1 | femea) + (1 | cruz), data = d, REML = TRUE, control = ctrl)
mostrar("87", fit87)

# Model 90: the same crosses in 2 replicates of 4 incomplete blocks each;
# one plant of each cross per replicate... two plants, in different blocks.
set.seed(90)
R <- 2; S <- 4
am <- rnorm(M, 0, 1.0); af <- rnorm(F, 0, 0.8); q <- matrix(rnorm(M * F, 0, 0.6), M, F)
rr <- rnorm(R, 0, 1); sb <- rnorm(R * S, 0, 0.7)
d <- NULL; i <- 0
for (r in 1:R) for (m in 1:M) for (f in 1:F) for (k in 1:K) {
  i <- i + 1
  s <- (r - 1) * S + ((m + f + k + r) %% S) + 1
  y <- round(20 + rr[r] + sb[s] + am[m] + af[f] + q[m, f] + rnorm(1, 0, 1), 2)
  d <- rbind(d, data.frame(ind = paste0("I", i), macho = paste0("M", m), rep = paste0("R", r),
                           femea = paste0("F", f), cruz = paste0("M", m, "F", f), bloc = paste0("S", s),
                           arvore = k, y = y))
}
escrever(d[, c("ind", "macho", "rep", "femea", "cruz", "bloc", "arvore", "y")], "modelo90.txt",
         c("Macho", "Repeticao", "Femea", "Cruzamento", "Bloco"))
fit90 <- lmer(y ~ 0 + rep + (1 | macho) + (1 | femea) + (1 | cruz) + (1 | bloc), data = d, REML = TRUE,
              control = ctrl)
mostrar("90", fit90)

# Model 89: 4 males (the genetic units) x 3 females at 2 locations of 2
# blocks, 3 plants per plot. Plot column: male x location; factor 4: cross;
# factor 5: cross x location; factor 6: the plot (cross x block).
set.seed(89)
M <- 4; F <- 3; L <- 2; B <- 2; K <- 3
am <- rnorm(M, 0, 1.0); aml <- matrix(rnorm(M * L, 0, 0.5), M, L); q <- matrix(rnorm(M * F, 0, 0.6), M, F)
ql <- array(rnorm(M * F * L, 0, 0.4), c(M, F, L)); b <- rnorm(L * B, 0, 1)
d <- NULL; i <- 0
for (l in 1:L) for (bb in 1:B) for (m in 1:M) for (f in 1:F) {
  pl <- rnorm(1, 0, 0.5)
  for (k in 1:K) {
    i <- i + 1
    y <- round(20 + b[(l - 1) * B + bb] + am[m] + aml[m, l] + q[m, f] + ql[m, f, l] + pl + rnorm(1, 0, 1), 2)
    d <- rbind(d, data.frame(ind = paste0("I", i), macho = paste0("M", m), bloco = paste0("L", l, "B", bb),
                             ml = paste0("M", m, "L", l), cruz = paste0("M", m, "F", f),
                             cruzl = paste0("M", m, "F", f, "L", l), parc = paste0("M", m, "F", f, "L", l, "B", bb),
                             arvore = k, y = y))
  }
}
escrever(d[, c("ind", "macho", "bloco", "ml", "cruz", "cruzl", "parc", "arvore", "y")], "modelo89.txt",
         c("Macho", "Bloco", "MachoLocal", "Cruzamento", "CruzLocal", "Parcela"))
fit89 <- lmer(y ~ 0 + bloco + (1 | macho) + (1 | ml) + (1 | cruz) + (1 | cruzl) + (1 | parc), data = d,
              REML = TRUE, control = ctrl)
mostrar("89", fit89)
